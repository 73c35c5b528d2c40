// The study guide of a checked quiz: the Study button's click.
#include "assessment/Quiz.h"

namespace assessment {

bool Quiz::btnqStudy_MouseDown(int, int) {
    // Not built yet.
    return false;
}

} // namespace assessment
