// A rule on the model, beside its own folder's files.
#include "rules/DialogTrial.h"
#include "model/TfFunc.h"
