// The program's top includes every layer.
#include "outcome/Letters.h"
#include "turn/Dialog.h"
#include "setup/GameFile.h"
#include "charts/Chart.h"
