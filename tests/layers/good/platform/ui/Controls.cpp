// The controls on the platform's core.
#include "Controls.h"
#include "platform/IniFile.h"
