// A chart reaching sideways into the setup.
#include "platform/ui/Controls.h"
#include "model/TfFunc.h"
#include "setup/GameFile.h"
