/*
 * Ties one hold on a Save's commits to a C++ scope.
 */
#include "services/save/CommitScope.h"

#include "services/save/Save.h"

namespace vantrel {

CommitScope::CommitScope(Save& save) : mSave(save) { mSave.holdCommits(); }

CommitScope::~CommitScope() { mSave.releaseCommits(); }

} // namespace vantrel
