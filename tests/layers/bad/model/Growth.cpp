// The model reaching a dialog by a relative path, and the window controls.
#include "model/TfFunc.h"
#include "../turn/TechTree.h"
#include "platform/ui/Controls.h"
#include "platform/IniFile.h"
#include <vector>
