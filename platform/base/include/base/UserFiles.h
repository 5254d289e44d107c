// The user's own files on Linux: the folders the program keeps them in, and
// writing one so that no reader ever finds it half written.
#pragma once

#include <cstddef>
#include <string>

// $HOME, else the home folder of the user's account, else /tmp.
std::string UserHomeFolder();
// The program's folder of settings: $XDG_CONFIG_HOME/ostrel, or
// ~/.config/ostrel when XDG_CONFIG_HOME is unset or relative (the XDG rules
// ignore a relative one).
std::string UserSettingsFolder();
// Makes the folder and every missing one above it, private to the user
// (0700). True when the path is a folder afterwards.
bool MakeFolderPath(const std::string& path);

// How WriteFileAtomically puts the new file in place.
enum class AtomicPlacement {
    // Over the file of that name, if there is one. The temporary file is
    // "<path>.tmp": the caller keeps writers apart (a lock file), and what a
    // writer killed midway left there is overwritten by the next one.
    Replace,
    // Only where there is no file of that name: of several writers the first
    // wins and the others get EEXIST. The temporary file has a unique name.
    KeepExisting,
};

// Writes the bytes under a temporary name beside the file, syncs them and
// moves the file into place, so that a reader finds the old file or the new
// one whole, never a part. The new file is its owner's alone (0600).
// Answers 0, or the errno of the step that failed, with the temporary file
// removed. afterFirstHalf, when given, runs once half the bytes are
// written: tests stop a writer there.
int WriteFileAtomically(const std::string& path, const void* data, size_t size, AtomicPlacement placement,
                        void (*afterFirstHalf)() = nullptr);
