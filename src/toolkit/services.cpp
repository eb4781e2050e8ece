#include "toolkit/services.h"

#include <cmath>

namespace tk {

int draw(Random& random, int n)
{
    const double r = random.uniform();
    int v = static_cast<int>(std::floor(n * r));
    // A source that strays outside [0, 1) still gives a valid outcome.
    if (v < 0)
        v = 0;
    if (v > n - 1)
        v = n - 1;
    return v;
}

} // namespace tk

#include "toolkit/toolkit.h"

namespace tk {

Desktop& Toolkit::desktop()
{
    static Desktop quiet;
    return quiet;
}

} // namespace tk
