#pragma once

#include <QList>

// The progress values a whole read-back shows for a device of the given
// number of outputs, in order.
inline QList<int> expected_progress(int outputs)
{
    QList<int> p{5};
    for (int o = 0; o < outputs; ++o)
        p << o + 6;
    p << 22 << 23;
    for (int o = 0; o < outputs; ++o)
        p << o + 24;
    p << 40;
    for (int o = 0; o < outputs; ++o)
        for (int n = 0; n < 31; ++n)
            p << ((o == outputs - 1 && n == 30) ? 100 : o * 3 + 41);
    return p;
}
