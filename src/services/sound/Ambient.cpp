/*
 * Defines the ambient loops' load, ready and play steps by expanding one table, so that every loop
 * behaves alike. A load request hands TrackFamily a callback; when that runs, it registers the
 * sound and, if asked, plays it. Pausing works from a separate list, and resuming relies on the
 * current loop's name.
 */
#include "services/sound/Ambient.h"

#include <utility>

namespace vantrel {

Ambient::Ambient(std::shared_ptr<SoundAssets> assetManager) : TrackFamily(std::move(assetManager)) {}

Ambient::~Ambient() = default;

// Only the name is forgotten; no sound is stopped here.
void Ambient::Null_CurrentAmbient() { currentAmbient.reset(); }

// The callback copies p, r and t because it may run after the caller has returned. Registration
// comes before playing, which finds the sound by id: LoadDrone(true, 999, 2) leads to ReadyDrone,
// then play("Drone", 999, 2).
#define VANTREL_AMBIENT_LOAD(L, FIELD, ID, FILE)                                                            \
    void Ambient::Load##L(bool p, double r, double t) {                                                    \
        load(ID, FILE, true, [this, p, r, t] { Ready##L(p, r, t); });                                      \
    }                                                                                                      \
    void Ambient::Ready##L(bool p, double r, double t) {                                                   \
        add(ID, ID, FIELD);                                                                                \
        if (p) Play_##L(r, t);                                                                             \
    }                                                                                                      \
    void Ambient::Play_##L(double repeatCount, double t) { play(ID, repeatCount, t); }
// A new table row also needs its Load and Play_ declarations written by hand in the class, or this
// expansion won't compile.
VANTREL_AMBIENT_LOOPS(VANTREL_AMBIENT_LOAD)
#undef VANTREL_AMBIENT_LOAD

void Ambient::PauseAll() {
    pause({
        {"ShipGroansOne", &MUS_ShipGroansOne}, {"DuctVibe", &MUS_DuctVibe},
        {"WindHowl", &MUS_WindHowl},           {"BathroomDrip", &MUS_BathroomDrip},
        {"BurningFireOne", &MUS_BurningFireOne}, {"CityHum", &MUS_CityHum},
        {"Dread", &MUS_Dread},                 {"CaveDrips", &MUS_CaveDrips},
        {"HorrorBreath", &MUS_HorrorBreath},   {"SlipperyPlants", &MUS_SlipperyPlants},
        {"MotorFan", &MUS_MotorFan},           {"BasementBongs", &MUS_BasementBongs},
        {"TVStatic", &MUS_TVStatic},           {"ElectricHum", &MUS_ElectricHum},
        {"BuildingHum", &MUS_BuildingHum},     {"WindOne", &MUS_WindOne},
        {"Darkness", &MUS_Darkness},           {"SpaceHum", &MUS_SpaceHum},
        {"SpaceHumPower", &MUS_SpaceHumPower}, {"RumblePulse", &MUS_RumblePulse},
    });
}

// A loop always comes back from its beginning, looping.
void Ambient::resumeCurrentSong() { resume(999, 0); }

} // namespace vantrel
