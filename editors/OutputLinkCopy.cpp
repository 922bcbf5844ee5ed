/*
 * Plans a left/right link's copies: partners are found by position code, and the direction picks
 * which side of each pair is the source.
 */
#include "OutputLinkCopy.h"

#include "DeviceTables.h"

int OutputLinkCopy::partner_output(const QVector<int>& positions, int output)
{
    if (output < 0 || output >= positions.size())
        return -1;
    const int partner = partner_speaker_type(positions[output]);
    if (partner == kNoPartner)
        return -1;
    for (int o = 0; o < positions.size(); ++o)
        if (o != output && positions[o] == partner)
            return o;
    return -1;
}

OutputLinkCopy::Plan OutputLinkCopy::plan(const QVector<int>& positions, int link_type)
{
    Plan result;
    for (int i = 0; i < positions.size(); ++i) {
        const int s = partner_output(positions, i);
        if (s < 0)
            continue;
        result.pair_found = true;
        const int a = positions[i];
        const int b = positions[s];
        // Any other code copies from the higher code; with positions {3, 4} and kLeftToRight,
        // output 0 yields step {0, 1} and output 1 yields none.
        const bool from_here = link_type == kLeftToRight ? a < b : a > b;
        if (from_here)
            result.steps.append(Step{i, s});
    }
    return result;
}
