// A shell on the window base.
#include "platform/ui/Controls.h"
#include "rules/DecisionKind.h"
