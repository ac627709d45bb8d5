// The model on the platform's core, and its own files by either name.
#include "Numeric.h"
#include "model/TfFunc.h"
#include "platform/IniFile.h"
#include <QString>
