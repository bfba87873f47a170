/*
 * Loads background loops on demand, plays them with a volume fade and stops or restarts them
 * around a pause. A loop passes from its Load method through the track loader to its Ready method,
 * which registers the sound and, if asked, goes on to Play and the shared play(). `currentAmbient`
 * holds the id of the loop last played until its end callback clears it, and it decides what a
 * resume brings back.
 */
#include "screens/sounds/Ambient.h"

#include <sstream>
#include <utility>

#include "platform/Log.h"
#include "screens/sounds/ToInt32.h"

namespace vantrel {

namespace {
// Default stream formatting keeps six significant digits, so 0.1234567 becomes "0.123457"; that is
// enough for the log.
std::string text(double value) {
    std::ostringstream s;
    s << value;
    return s.str();
}
} // namespace

// `mLoader` is built from the member `assets`, as the parameter has been moved from by then, so
// `assets` must stay declared before `mLoader`.
Ambient::Ambient(std::shared_ptr<SoundAssets> assetManager)
    : assets(std::move(assetManager)), soundManager(std::make_shared<SoundManager>()), mLoader(assets),
      mAlive(std::make_shared<int>(0)) {}

Ambient::~Ambient() = default;

void Ambient::Null_CurrentAmbient() { currentAmbient.reset(); }

// The callback may outlive this object. It holds a weak reference to `mAlive` and touches `this`
// only while that token exists.
std::function<void()> Ambient::endCallback() {
    std::weak_ptr<int> alive = mAlive;
    return [this, alive] {
        if (!alive.expired()) Null_CurrentAmbient();
    };
}

// Defines Load, Ready and Play for one loop. Load drops the request, play flag included, when the
// loop is already playing; the second lambda repeats that test when a queued request's turn comes,
// since the loop may have started meanwhile.
#define VANTREL_AMBIENT_LOAD(L, FIELD, ID, FILE)                                                            \
    void Ambient::Load##L(bool p, double r, double t) {                                                    \
        if (soundManager->soundIsPlaying(ID)) return;                                                      \
        std::weak_ptr<int> alive = mAlive;                                                                 \
        mLoader.load(                                                                                      \
            FILE,                                                                                          \
            [this, alive, p, r, t] {                                                                       \
                if (!alive.expired()) Ready##L(p, r, t);                                                   \
            },                                                                                             \
            [this, alive] { return !alive.expired() && !soundManager->soundIsPlaying(ID); });              \
    }                                                                                                      \
    void Ambient::Ready##L(bool p, double r, double t) {                                                   \
        FIELD = assets->getSound(ID);                                                                      \
        soundManager->addSound(ID, FIELD);                                                                 \
        if (p) Play_##L(r, t);                                                                             \
    }                                                                                                      \
    void Ambient::Play_##L(double repeatCount, double t) { play(ID, repeatCount, t); }
VANTREL_AMBIENT_LOOPS(VANTREL_AMBIENT_LOAD)
#undef VANTREL_AMBIENT_LOAD

void Ambient::play(const char* id, double repeatCount, double t) {
    platform::log("Music globalVol :" + text(globalVol));
    // Set before playback starts, so that an end callback finds this id in place and clears it.
    currentAmbient = id;
    soundManager->playMusic(id, 0, toInt32(repeatCount), 0, 0, endCallback());
    soundManager->tweenVolume(id, globalVol, t);
}

void Ambient::PauseAll() {
    paused = true;
    const std::pair<const char*, std::shared_ptr<platform::Sound> Ambient::*> loops[] = {
        {"ShipGroansOne", &Ambient::MUS_ShipGroansOne}, {"DuctVibe", &Ambient::MUS_DuctVibe},
        {"WindHowl", &Ambient::MUS_WindHowl},           {"BathroomDrip", &Ambient::MUS_BathroomDrip},
        {"BurningFireOne", &Ambient::MUS_BurningFireOne}, {"CityHum", &Ambient::MUS_CityHum},
        {"Dread", &Ambient::MUS_Dread},                 {"CaveDrips", &Ambient::MUS_CaveDrips},
        {"HorrorBreath", &Ambient::MUS_HorrorBreath},   {"SlipperyPlants", &Ambient::MUS_SlipperyPlants},
        {"MotorFan", &Ambient::MUS_MotorFan},           {"BasementBongs", &Ambient::MUS_BasementBongs},
        {"TVStatic", &Ambient::MUS_TVStatic},           {"ElectricHum", &Ambient::MUS_ElectricHum},
        {"BuildingHum", &Ambient::MUS_BuildingHum},     {"WindOne", &Ambient::MUS_WindOne},
        {"Darkness", &Ambient::MUS_Darkness},           {"SpaceHum", &Ambient::MUS_SpaceHum},
        {"SpaceHumPower", &Ambient::MUS_SpaceHumPower}, {"RumblePulse", &Ambient::MUS_RumblePulse},
    };
    // An empty field means the loop has not been loaded, so there is nothing to stop. The position
    // is read before the stop, while the sound can still report it.
    for (const auto& [id, field] : loops) {
        if (!(this->*field)) continue;
        pauseArr[id] = soundManager->getPausePos(id);
        soundManager->stopSound(id);
    }
}

// Restarts just the current loop; others stopped by PauseAll stay stopped until they are played
// again. `paused` is cleared even when no loop is current.
void Ambient::resumeCurrentSong() {
    paused = false;
    if (!currentAmbient) return;
    soundManager->ResumeMusic(*currentAmbient, globalVol, 999, 0, 0, endCallback());
}

} // namespace vantrel
