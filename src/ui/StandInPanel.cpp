/*
 * Prints each request as one line on standard error: the content's type, the position and the keys
 * of its actions.
 */
#include "ui/StandInPanel.h"

#include <iostream>

namespace clipmara {

void StandInPanel::show(const DetectedContent& content, ScreenPoint at)
{
    std::cerr << "clipmara: panel [" << content.displayType() << "] at " << at.x << "," << at.y << ":";
    for (const CuewiseAction action : CuewiseAction::actions(content))
        std::cerr << " " << action.key();
    std::cerr << std::endl;
}

}  // namespace clipmara
