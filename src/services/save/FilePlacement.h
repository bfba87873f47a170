#pragma once
#include <string>
#include <vector>

namespace vantrel {

// Puts a file in place under a new name without replacing whatever has that name: a file, a folder
// or a link there is left as it is and the move fails with EEXIST. File systems differ in what they
// offer for that, so the ways are tried in order, each that the file system lacks giving way to the
// next:
//
//   ExclusiveRename  renameat2 with RENAME_NOREPLACE: atomic, and a name taken at any moment fails
//   LinkThenUnlink   a new hard link (which fails on a taken name), then the old name removed; a
//                    kill between the two leaves both names on the one file
//   CheckedRename    a plain rename once the name is seen free: a name taken between the look and
//                    the rename (by another program, in that instant) would be replaced
namespace FilePlacement {

enum class Way { ExclusiveRename, LinkThenUnlink, CheckedRename };

// Moves `from` to `to` by the first way the file system offers. False with errno set on failure
// (EEXIST when `to` is taken); `from` is then where it was.
bool put(const std::string& from, const std::string& to);
// Moves by one way only. False with errno set on failure; a way the file system lacks fails with
// the error it gives for that.
bool putBy(Way way, const std::string& from, const std::string& to);

// The ways a test plays the file system as lacking: each fails as a file system without it fails
// it. None in the game.
std::vector<Way>& playedAsLacking();

} // namespace FilePlacement

} // namespace vantrel
