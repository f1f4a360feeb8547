// The participant a run of questionnaires belongs to: an optional label (a name, initials or a
// code) kept in memory only, and the names of the files written for that participant.
#pragma once

#include <string>
#include <string_view>

// The longest file name, in bytes, that the usual file systems take (ext4, btrfs, vfat, exFAT
// count 255 bytes or UTF-16 units; a UTF-8 name within 255 bytes is within both).
inline constexpr std::size_t kMaxFileNameBytes = 255;

struct Participant {
    std::string label; // UTF-8; empty when none was given
};

// The label as it can stand in a file name on any of those file systems: every character one of
// them refuses or shows misleadingly (the slash and the backslash, : * ? " < > |, control
// characters, direction marks) becomes "_". Invalid UTF-8 becomes "_" as well.
std::string FileSafeLabel(std::string_view label);

// A participant's file: `name` as it stands ("Результат «…».bmp") without a label; with one, the
// name's stem, " — ", the file-safe label and the extension. A label that had to be changed to
// stand there ends in "~" and eight hex digits of the label as typed, so that "9/А" and "9_А" still
// give two files; a name that would be longer than file systems allow has its label cut at a
// character and ends in "…~" and those digits. The result is always a bare name: it holds no
// slash and never stands for "." or "..".
std::string LabelledFileName(std::string_view name, std::string_view label);
