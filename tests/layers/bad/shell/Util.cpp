// Includes a shell may use.
#include "platform/ui/Controls.h"
#include "rules/DecisionKind.h"
#include "model/TfFunc.h"
