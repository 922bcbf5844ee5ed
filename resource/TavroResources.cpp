#include "TavroResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside of any namespace.
static void init_tavro_qrc()
{
    Q_INIT_RESOURCE(tavro);
    Q_INIT_RESOURCE(translations);
}

void TavroResources::init()
{
    init_tavro_qrc();
}
