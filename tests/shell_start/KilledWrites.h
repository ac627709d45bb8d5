// A program killed in the middle of a batch of renames, within the test program: the system calls
// that rename and remove files are taken over, and from a chosen rename on they change nothing,
// as if the program had ended there.
#pragma once

namespace killed {

// From the rename after the next `renames` renames on, every rename fails and every removal of a
// file leaves it where it is, until Resume: what the renames done leave is what a program killed
// there leaves. The caller catches the error that the failed rename raises.
void AfterRenames(int renames);
void Resume();
// The renames done since AfterRenames (or since the start, without it).
int RenamesDone();

}  // namespace killed
