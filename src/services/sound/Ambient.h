#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/Sound.h"
#include "services/sound/AmbientTable.h"
#include "services/sound/SoundAssets.h"
#include "services/sound/TrackFamily.h"

namespace vantrel {

// The ambient family: the 25 background loops. It shares TrackFamily's steps with the music family:
// each loop is loaded on request into the family's own asset manager, registered in its own sound
// manager, started silent and faded to `globalVol`. Every loader does nothing while its own loop plays. `currentAmbient` names the
// loop started last (rooms may write it) until that loop ends by itself. On activation the current
// loop starts again from its beginning with 999 repetitions.
//
// Per loop L: Load<L>(play, repeats, fadeSeconds), the private Ready<L>, Play_<L>(repeatCount,
// fadeSeconds) and the field MUS_<L>. A request made while the family is loading waits its turn.
class Ambient : public TrackFamily {
public:
    explicit Ambient(std::shared_ptr<SoundAssets> assetManager);
    ~Ambient() override;

#define VANTREL_AMBIENT_FIELD(L, FIELD, ID, FILE) std::shared_ptr<platform::Sound> FIELD;
    VANTREL_AMBIENT_LOOPS(VANTREL_AMBIENT_FIELD)
#undef VANTREL_AMBIENT_FIELD
    std::optional<std::string> currentAmbient;

    void Null_CurrentAmbient();

    void LoadBlackHole(bool p = false, double r = 0, double t = 0);
    void LoadQuantumBalls(bool p = false, double r = 0, double t = 0);
    void LoadQuantumDrone(bool p = false, double r = 0, double t = 0);
    void LoadControlBeeps(bool p = false, double r = 0, double t = 0);
    void LoadRumblePulse(bool p = false, double r = 0, double t = 0);
    void LoadDrone(bool p = false, double r = 0, double t = 0);
    void LoadShipGroansOne(bool p = false, double r = 0, double t = 0);
    void LoadSpaceHumPower(bool p = false, double r = 0, double t = 0);
    void LoadSpaceHum(bool p = false, double r = 0, double t = 0);
    void LoadDarkness(bool p = false, double r = 0, double t = 0);
    void LoadBuildingHum(bool p = false, double r = 0, double t = 0);
    void LoadElectricHum(bool p = false, double r = 0, double t = 0);
    void LoadTVStatic(bool p = false, double r = 0, double t = 0);
    void LoadBasementBongs(bool p = false, double r = 0, double t = 0);
    void LoadHorrorBreath(bool p = false, double r = 0, double t = 0);
    void LoadCaveDrips(bool p = false, double r = 0, double t = 0);
    void LoadDread(bool p = false, double r = 0, double t = 0);
    void LoadMotorFan(bool p = false, double r = 0, double t = 0);
    void LoadCityHum(bool p = false, double r = 0, double t = 0);
    void LoadWindOne(bool p = false, double r = 0, double t = 0);
    void LoadBurningFireOne(bool p = false, double r = 0, double t = 0);
    void LoadDuctVibe(bool p = false, double r = 0, double t = 0);
    void LoadSlipperyPlants(bool p = false, double r = 0, double t = 0);
    void LoadWindHowl(bool p = false, double r = 0, double t = 0);
    void LoadBathroomDrip(bool p = false, double r = 0, double t = 0);

    void Play_BlackHole(double repeatCount = 0, double t = 0);
    void Play_QuantumBalls(double repeatCount = 0, double t = 0);
    void Play_QuantumDrone(double repeatCount = 0, double t = 0);
    void Play_ControlBeeps(double repeatCount = 0, double t = 0);
    void Play_RumblePulse(double repeatCount = 0, double t = 0);
    void Play_Drone(double repeatCount = 0, double t = 0);
    void Play_ShipGroansOne(double repeatCount = 0, double t = 0);
    void Play_SpaceHumPower(double repeatCount = 0, double t = 0);
    void Play_SpaceHum(double repeatCount = 0, double t = 0);
    void Play_Darkness(double repeatCount = 0, double t = 0);
    void Play_BuildingHum(double repeatCount = 0, double t = 0);
    void Play_ElectricHum(double repeatCount = 0, double t = 0);
    void Play_TVStatic(double repeatCount = 0, double t = 0);
    void Play_BasementBongs(double repeatCount = 0, double t = 0);
    void Play_HorrorBreath(double repeatCount = 0, double t = 0);
    void Play_CaveDrips(double repeatCount = 0, double t = 0);
    void Play_Dread(double repeatCount = 0, double t = 0);
    void Play_MotorFan(double repeatCount = 0, double t = 0);
    void Play_CityHum(double repeatCount = 0, double t = 0);
    void Play_WindOne(double repeatCount = 0, double t = 0);
    void Play_BurningFireOne(double repeatCount = 0, double t = 0);
    void Play_DuctVibe(double repeatCount = 0, double t = 0);
    void Play_SlipperyPlants(double repeatCount = 0, double t = 0);
    void Play_WindHowl(double repeatCount = 0, double t = 0);
    void Play_BathroomDrip(double repeatCount = 0, double t = 0);

    // Remembers the position of each loaded loop of the pause list and stops it.
    void PauseAll();
    // Starts the current loop again from its beginning at `globalVol` with 999 repetitions.
    void resumeCurrentSong();

protected:
    std::optional<std::string>& current() override { return currentAmbient; }

private:
#define VANTREL_AMBIENT_READY(L, FIELD, ID, FILE) void Ready##L(bool p, double r, double t);
    VANTREL_AMBIENT_LOOPS(VANTREL_AMBIENT_READY)
#undef VANTREL_AMBIENT_READY
};

} // namespace vantrel
