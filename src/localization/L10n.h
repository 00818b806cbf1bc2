#pragma once

// Every user-visible text, looked up in the current language at the moment it is shown.
// Each group of texts has a header and a table file of its own in this folder.
#include "localization/ActionFailureTexts.h"
#include "localization/DetectionTexts.h"
#include "localization/HistoryTexts.h"
#include "localization/CalendarTexts.h"
#include "localization/StartupTexts.h"
#include "localization/MenuTexts.h"
#include "localization/DialogTexts.h"
#include "localization/HistoryWindowTexts.h"
#include "localization/DesktopTexts.h"
#include "localization/PanelTexts.h"
