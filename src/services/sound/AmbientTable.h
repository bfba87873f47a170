#pragma once

// The ambient loops: X(loop, field, id, file). The asset name is the id.
#define VANTREL_AMBIENT_LOOPS(X) \
    X(BlackHole, MUS_BlackHole, "BlackHole", "./media/audio/ambient/BlackHole.mp3") \
    X(QuantumBalls, MUS_QuantumBalls, "QuantumBalls", "./media/audio/ambient/QuantumBalls.mp3") \
    X(QuantumDrone, MUS_QuantumDrone, "QuantumDrone", "./media/audio/ambient/QuantumDrone.mp3") \
    X(ControlBeeps, MUS_ControlBeeps, "ControlBeeps", "./media/audio/ambient/ControlBeeps.mp3") \
    X(RumblePulse, MUS_RumblePulse, "RumblePulse", "./media/audio/ambient/RumblePulse.mp3") \
    X(Drone, MUS_Drone, "Drone", "./media/audio/ambient/Drone.mp3") \
    X(ShipGroansOne, MUS_ShipGroansOne, "ShipGroansOne", "./media/audio/ambient/ShipGroansOne.mp3") \
    X(SpaceHumPower, MUS_SpaceHumPower, "SpaceHumPower", "./media/audio/ambient/SpaceHumPower.mp3") \
    X(SpaceHum, MUS_SpaceHum, "SpaceHum", "./media/audio/music/SpaceHum.mp3") \
    X(Darkness, MUS_Darkness, "Darkness", "./media/audio/ambient/Darkness.mp3") \
    X(BuildingHum, MUS_BuildingHum, "BuildingHum", "./media/audio/ambient/BuildingHum.mp3") \
    X(ElectricHum, MUS_ElectricHum, "ElectricHum", "./media/audio/SoundFX/Ohm/ElectricHum.mp3") \
    X(TVStatic, MUS_TVStatic, "TVStatic", "./media/audio/ambient/TVStatic.mp3") \
    X(BasementBongs, MUS_BasementBongs, "BasementBongs", "./media/audio/ambient/BasementBongs.mp3") \
    X(HorrorBreath, MUS_HorrorBreath, "HorrorBreath", "./media/audio/ambient/HorrorBreath.mp3") \
    X(CaveDrips, MUS_CaveDrips, "CaveDrips", "./media/audio/music/CaveDrips.mp3") \
    X(Dread, MUS_Dread, "Dread", "./media/audio/ambient/Dread.mp3") \
    X(MotorFan, MUS_MotorFan, "MotorFan", "./media/audio/ambient/MotorFan.mp3") \
    X(CityHum, MUS_CityHum, "CityHum", "./media/audio/ambient/CityHum.mp3") \
    X(WindOne, MUS_WindOne, "WindOne", "./media/audio/ambient/WindOne.mp3") \
    X(BurningFireOne, MUS_BurningFireOne, "BurningFireOne", "./media/audio/music/BurningFireOne.mp3") \
    X(DuctVibe, MUS_DuctVibe, "DuctVibe", "./media/audio/ambient/DuctVibe.mp3") \
    X(SlipperyPlants, MUS_SlipperyPlants, "SlipperyPlants", "./media/audio/ambient/SlipperyPlants.mp3") \
    X(WindHowl, MUS_WindHowl, "WindHowl", "./media/audio/ambient/WindHowl.mp3") \
    X(BathroomDrip, MUS_BathroomDrip, "BathroomDrip", "./media/audio/ambient/BathroomDrip.mp3")
