// What the running program offers around its windows: the world model's services (translation,
// message box, security level), the desktop (documents, a new copy of the program) and the
// program's own random numbers for what only this machine sees.
#pragma once

#include "model/ModelServices.h"

#include <QString>

#include <functional>
#include <random>

namespace shell {

// Translation through the active table, the message box through TfUtil, the security level
// from the nuclear build dialog once it is registered (1 until then).
class ProgramModelServices : public vd::ModelServices {
public:
    std::string Translate(const std::string& text) override;
    int MessageBox(const std::string& text, int kind, int buttons) override;
    int NuclearSecurityLevel() override;
};

// Ends the services every window uses, each pointer left empty: the wait box, the message box,
// the settings and messages (fUtil), the translator, and what the window base was given of them
// (the whole window's translation, the player's name). The last step of a program or a test.
void EndWindowServices();

// Opens a document with whatever the desktop associates with it; false when the desktop could
// not (callers that must stay silent ignore it).
bool OpenDocument(const QString& path);
// Starts a new copy of this program; false when it could not be started.
bool StartProgramCopy();
// Replaces the desktop for tests: what is opened and whether a copy is started is recorded
// instead, and each says whether the desktop managed. Empty functions restore the desktop.
void SetDesktopHooks(std::function<bool(const QString&)> open, std::function<bool()> startCopy);

// The program's generator for what only this machine sees (never the model's draws).
std::mt19937& ProgramRandom();
void SeedProgramRandomFromClock();

}  // namespace shell
