// A relative path out of a subfolder, even within its own folder.
#include "Catalogue.h"
#include "../Trial.h"
