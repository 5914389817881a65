// Removal of a folder tree that an untrusted program may have shaped
// while it ran: any depth, never following a link. Every step is relative
// to a descriptor of the folder it acts in, so that a name swapped for a
// link between two steps removes the link, never what it points to.
//
// Cost: linear in the entries of the tree, times its depth at worst (a
// folder is listed again after each subfolder is removed); a fixed number
// of descriptors, whatever the depth.
#ifndef DIRECTED_CYCLES_CHECK_FOLDER_REMOVAL_H
#define DIRECTED_CYCLES_CHECK_FOLDER_REMOVAL_H

#include <string>

// Removes the entry name of the folder open as dir: a link or a file is
// unlinked, a folder removed with all it holds (opened up first where it
// was made unreadable). Whether the entry is gone.
bool removeEntry(int dir, const std::string& name);

// The same for a path: its last part is removed, its folder is not.
bool removePath(const std::string& path);

#endif
