#pragma once

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace calyra::platform {

// Opens a file with fopen's mode letters. On Windows the path goes to the
// system as wide characters, so a user or folder name outside the ANSI code
// page still reaches the right file. "x" (with "w") creates the file only if
// nothing is there yet, a link included, on both systems.
std::FILE* openFile(const std::filesystem::path& file, const char* mode);

// Hands what the C library buffers to the system and waits until the system
// has put it on the disk, so a save that reports success survives a power cut.
bool flushToDisk(std::FILE* file);

// Gives `from` the name `to`, replacing a file of that name, and waits until
// the change of names is on the disk where the system can tell it so.
std::error_code replaceFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Puts a folder's list of names on the disk, so a file just renamed in it
// keeps its new name after a power cut. Where the system keeps no such list
// apart (or the rename already waited for the disk), nothing is to be done.
std::error_code flushFolder(const std::filesystem::path& folder);

// This process's number, which no other running process shares.
unsigned long processId();

// Creates one folder, readable by everyone and writable by the user alone.
bool createFolder(const std::filesystem::path& folder);

// Whether the stream is a console or terminal rather than a file or pipe.
bool isTerminal(std::FILE* stream);

} // namespace calyra::platform
