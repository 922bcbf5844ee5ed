#pragma once

#include <QVector>

// Which outputs are copied onto which before left and right are linked.
// Of a left/right pair the output with the lower position code is the left
// side; each pair is copied once, from its left side for kLeftToRight and
// from its right side for kRightToLeft.
class OutputLinkCopy {
public:
    // Link direction codes, as the link dialog and the system command carry them.
    static constexpr int kUnlinked = 0;
    static constexpr int kLeftToRight = 1;
    static constexpr int kRightToLeft = 2;

    struct Step {
        int source;
        int target;
        bool operator==(const Step& o) const { return source == o.source && target == o.target; }
    };
    struct Plan {
        bool pair_found = false;
        QVector<Step> steps;   // in output order of the source
    };

    // The output holding the partner position of `output`'s position: the
    // first other output in output order; -1 when there is none.
    static int partner_output(const QVector<int>& positions, int output);

    // `positions` holds the position code of every output of the model.
    static Plan plan(const QVector<int>& positions, int link_type);
};
