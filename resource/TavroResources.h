#pragma once

// The compiled-in stylesheet, pictures and translations under ":/TAVRO/".
class TavroResources {
public:
    // Registers the resources. The library is static, so a program that
    // never calls this may lose them to the linker.
    static void init();
};
