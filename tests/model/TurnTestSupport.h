// Support of the turn tests: the hand-built world and the tests' one temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "model/TfFunc.h"
#include "TurnWorld.h"
#include "../platform/TempDir.h"
