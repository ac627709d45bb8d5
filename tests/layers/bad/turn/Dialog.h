// The turn screen reaching up to the outcome and the program's top.
#pragma once
#include "outcome/Letters.h"
#  include <app/ProgramStart.h>
