#pragma once
#include <memory>

#include "engine/display/Sprite.h"

namespace vantrel {

class Event;
class Game;
class Quad;

// What play shows until the building's rooms exist: a black screen with one line of text. A tap
// anywhere leaves play the way the in-game menu button will, back to the main menu.
class GamePlayStandIn : public Sprite {
public:
    explicit GamePlayStandIn(Game& game);
    ~GamePlayStandIn() override;

private:
    void onTouch(Event* event);

    Game* game;
    std::shared_ptr<Quad> mBackdrop;
    bool mLeaving = false;
};

} // namespace vantrel
