#pragma once

namespace vantrel {

class Save;

// One action, one commit: while a scope lives, the stores' writers change the stores' maps at once
// but hold their flushes back; when the outermost scope ends, each store written meanwhile is flushed
// once, in one transaction. A crash then leaves the file before the action or after it, never half
// of it. Scopes nest (an inner one commits nothing of its own). The room kit opens one around every
// touch handler, timeline cue, delayed step and tween end it runs, and around a room's build.
//
//     CommitScope scope(*services.SavedGame);
//     inventory.removeItemFromInventory(Item::KeyCard);
//     write("DoorUnlocked", "Yes");
class CommitScope {
public:
    explicit CommitScope(Save& save);
    ~CommitScope();
    CommitScope(const CommitScope&) = delete;
    CommitScope& operator=(const CommitScope&) = delete;

private:
    Save& mSave;
};

} // namespace vantrel
