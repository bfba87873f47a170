#pragma once

// The effect files, in queue order: X(field, folder, file, id). The file is
// "./media/audio/SoundFX/" + folder + "/" + file + ".mp3" ("./media/audio/SoundFX/" + file + ".mp3"
// when the folder is empty); the asset name is the file name, the id the key in the sound manager.
#define VANTREL_SOUNDFX_FILES(X) \
    X(SFX_InvenOpen, "Inven", "InvenOpen_v001a001", "InvenOpen") \
    X(SFX_Phone, "", "antique-wall-phone", "Phone") \
    X(SFX_Gong, "Gong", "gong_v001a001", "Gong") \
    X(SFX_Powm, "Powm", "powm_v011a002", "Powm") \
    X(SFX_PowmTwo, "Powm", "powmTwo_v001a001", "PowmTwo") \
    X(SFX_PowmThree, "Powm", "powmThree_v001a001", "PowmThree") \
    X(SFX_PageTurn, "", "PageTurn_One_v001a002", "PageTurn") \
    X(SFX_BoxClose, "Box", "Box_Close_v001a001", "BoxClose") \
    X(SFX_BoxOpen, "Box", "Box_Open_v001a001", "BoxOpen") \
    X(SFX_ItemPickUp, "Item", "ItemPickUp_01", "ItemPickUp") \
    X(SFX_ItemPlace, "Item", "ItemPlace_v002a001", "ItemPlace") \
    X(SFX_LockedDoor, "Door", "LockedDoor_One_v001a002", "LockedDoor") \
    X(SFX_LockedDoorTwo, "Door", "LockedDoor_Two_v001a001", "LockedDoorTwo") \
    X(SFX_ChestOpen, "Door", "ChestOpen_v001a001", "ChestOpen") \
    X(SFX_CreakyDoorThree, "Door", "CreakyCabinet_v001a002", "CreakyDoorThree") \
    X(SFX_CreakyDoor, "CreakyDoor", "CreakyDoorOne_v001a001", "CreakyDoor") \
    X(SFX_CreakyDoorTwo, "CreakyDoor", "CreakyDoorTwo_v001a001", "CreakyDoorTwo") \
    X(SFX_SuccessLow, "Success", "SuccessLow_v001a001", "SuccessLow") \
    X(SFX_Steps, "Steps", "Step_One_v001a002", "Steps") \
    X(SFX_MetalSteps, "Steps", "MetalSteps_v001a002", "MetalSteps") \
    X(SFX_Match, "Fire", "Match_v001a001", "Match") \
    X(SFX_FireBall, "Fire", "FireBall_v001a001", "FireBall") \
    X(SFX_Thump, "Thumps", "ThumpOne_v001a001", "Thump") \
    X(SFX_Bung, "Bung", "Bung_v001a001", "Bung") \
    X(SFX_ClickTiny, "Click", "ClickTiny_v001a006", "ClickTiny") \
    X(SFX_Click, "Click", "Click_v001a001", "Click") \
    X(SFX_WindUp, "WindUp", "windUp_One_v001a001", "WindUp") \
    X(SFX_ClockChime, "ClockChime", "ClockChimeLow_v001a001", "ClockChime") \
    X(SFX_WaterFlow, "Water", "WaterFlow_v001a002", "WaterFlow") \
    X(SFX_FridgeClose, "Fridge", "FridgeClose_v001a001", "FridgeClose") \
    X(SFX_FridgeOpen, "Fridge", "FridgeOpen_v001a002", "FridgeOpen") \
    X(SFX_DrawerClose, "Drawer", "Drawer_One_Close_v001a002", "DrawerClose") \
    X(SFX_DrawerOpen, "Drawer", "Drawer_One_Open_v001a002", "DrawerOpen") \
    X(SFX_Splash, "Water", "Splash_v001a001", "Splash") \
    X(SFX_SplashOut, "Water", "SplashOut_v001a001", "SplashOut") \
    X(SFX_WaterDroplet, "Water", "waterdrop_001a001", "WaterDroplet") \
    X(SFX_LadderOpen, "Ladder", "LadderOpen_v001a001", "LadderOpen") \
    X(SFX_Ladder, "Ladder", "Ladder_v001a001", "Ladder") \
    X(SFX_MailBox, "MailBox", "MailboxDoor_One_v001a001", "MailBox") \
    X(SFX_ComputerBeeps, "Computer", "ComputerBeeps_V001a002", "ComputerBeeps") \
    X(SFX_BootUp, "Computer", "BootUpOne_v002a002", "BootUp") \
    X(SFX_Error, "Computer", "Error_v001a001", "Error") \
    X(SFX_StoneDrag, "Drag", "StoneDrag_v001a001", "StoneDrag") \
    X(SFX_Ohm, "Ohm", "Ohm_v001a002", "Ohm") \
    X(SFX_EnergyPulse, "Ohm", "energyPulseOne_v001a002", "EnergyPulse") \
    X(SFX_HeavyStoneDrag, "Drag", "StoneDragHeavy_v001a001", "HeavyStoneDrag") \
    X(SFX_ComputerBeepsTwo, "Computer", "ComputerBeeps_V003a002", "ComputerBeepsTwo") \
    X(SFX_AirRelease, "Air", "AirRelease_v001a001", "AirRelease") \
    X(SFX_PowerUp, "Machine", "PowerUpOne_v001a001", "PowerUp") \
    X(SFX_Machine, "Machine", "Machine_v001a002", "Machine") \
    X(SFX_LockPick, "Lock", "LockPick_v001a001", "LockPick") \
    X(SFX_Unlock, "Lock", "Unlock_v001a001", "Unlock") \
    X(SFX_GearsOne, "Gears", "Gears_v001a002", "GearsOne") \
    X(SFX_GearsTwo, "Gears", "Gears_v002a001", "GearsTwo") \
    X(SFX_GearsThree, "Gears", "Coin_v001a001", "GearsThree") \
    X(SFX_Bubbles, "Water", "Bubbles_v001a002", "Bubbles") \
    X(SFX_WaterBoil, "Water", "WaterBoil_v001a002", "WaterBoil") \
    X(SFX_WaterPour, "Water", "WaterPour_v001a002", "WaterPour") \
    X(SFX_SplashTwo, "Water", "SplashTwo_v001a001", "SplashTwo") \
    X(SFX_MetalBoxClose, "Box", "Metal_Box_Close_v001a001", "MetalBoxClose") \
    X(SFX_MetalBoxOpen, "Box", "Metal_Box_Open_v001a001", "MetalBoxOpen") \
    X(SFX_Lightning_01, "Lightning", "Lightning_01", "Lightning_01") \
    X(SFX_Thunder_01, "Lightning", "Thunder_01", "Thunder_01") \
    X(SFX_DrawSlideClosed, "Drawer", "Drawer_One_Slide_Close_v001", "DrawSlideClosed") \
    X(SFX_DrawSlideOpen, "Drawer", "Drawer_One_Slide_Open_v001", "DrawSlideOpen") \
    X(SFX_DoorMetalRustyOpen, "Door", "door_metal_rusty_open", "DoorMetalRustyOpen") \
    X(SFX_DoorMetalRustyClose, "Door", "door_metal_rusty_close", "DoorMetalRustyClose") \
    X(SFX_DoorMetalRustyOpenTwo, "Door", "door_metal_rusty_open_two", "DoorMetalRustyOpenTwo") \
    X(SFX_DoorMetalRustyCloseTwo, "Door", "door_metal_rusty_close_two", "DoorMetalRustyCloseTwo") \
    X(SFX_ThakOne, "thak", "thak_01", "ThakOne") \
    X(SFX_ThakTwo, "thak", "thak_02", "ThakTwo") \
    X(SFX_ThakThree, "thak", "thak_03", "ThakThree") \
    X(SFX_Gurgles, "Water", "gurgles_01", "Gurgles") \
    X(SFX_ShovelOne, "Shovel", "shovel_01", "ShovelOne") \
    X(SFX_ShovelTwo, "Shovel", "shovel_02", "ShovelTwo") \
    X(SFX_GrainOne, "Grain", "grainflow_02", "GrainOne") \
    X(SFX_WheelOne, "Wheel", "wheel_01", "WheelOne") \
    X(SFX_Saw, "Saw", "saw_01", "Saw") \
    X(SFX_FallingTree, "FallingTree", "falling_tree", "FallingTree") \
    X(SFX_TVBlip, "TV", "TVBlip", "TVBlip") \
    X(SFX_TVBlop, "TV", "TVBlop", "TVBlop") \
    X(SFX_CreakyClose, "CreakyDoor", "creakyClose_01", "CreakyClose") \
    X(SFX_CreakyOpen, "CreakyDoor", "creakyOpen_03", "CreakyOpen") \
    X(SFX_PageUnroll, "", "page_unroll_02", "PageUnroll") \
    X(SFX_Knot, "Knot", "knot_01", "Knot") \
    X(SFX_RopeClimb, "RopeClimb", "RopeClimb_02", "RopeClimb") \
    X(SFX_BigLight, "Ohm", "BigLight", "BigLight") \
    X(SFX_electricLight, "Ohm", "electricLight", "electricLight") \
    X(SFX_RattleOne, "Rattle", "metal_rattle_01", "RattleOne") \
    X(SFX_Sizzle, "Sizzle", "sizzle_02", "Sizzle") \
    X(SFX_SizzleTwo, "Sizzle", "sizzle_04", "SizzleTwo") \
    X(SFX_MetalDropHeavy, "Metal", "MetalDropHeavy", "MetalDropHeavy") \
    X(SFX_MetalDropLight, "Metal", "MetalDropLight", "MetalDropLight") \
    X(SFX_BlowTorch, "BlowTorch", "blowtorch_01", "BlowTorch") \
    X(SFX_BarrelKickDeep, "Metal", "barrelKick_01", "BarrelKickDeep") \
    X(SFX_BarrelKickLight, "Metal", "barrelKick_02", "BarrelKickLight") \
    X(SFX_ClinkOne, "Clink", "clink_01", "ClinkOne") \
    X(SFX_GrowlDeep, "Growl", "GrowlDeep", "GrowlDeep") \
    X(SFX_GrowlOne, "Growl", "GrowlOne", "GrowlOne") \
    X(SFX_GrowlTwo, "Growl", "GrowlTwo", "GrowlTwo") \
    X(SFX_Chewing, "Growl", "Chewing", "Chewing") \
    X(SFX_ComsicRays, "Cosmic", "cosmic_rays_02", "CosmicRays") \
    X(SFX_OhmTwo, "Ohm", "ohmTwo_02", "OhmTwo") \
    X(SFX_RemoveNail, "Hammer", "RemoveNail", "RemoveNail") \
    X(SFX_RemoveNail3x, "Hammer", "RemoveNail3x", "RemoveNail3x") \
    X(SFX_CosmicWaffle, "Cosmic", "cosmicWaffle", "CosmicWaffle") \
    X(SFX_CosmicDoor, "Cosmic", "cosmic_door", "CosmicDoor") \
    X(SFX_CosmicWindUp, "Cosmic", "CosmicWindUp", "CosmicWindUp") \
    X(SFX_CosmicProcess, "Cosmic", "CosmicProcess", "CosmicProcess") \
    X(SFX_ErrorTwo, "Computer", "ErrorTwo", "ErrorTwo") \
    X(SFX_ClickSciFi, "Click", "ClickSciFi", "ClickSciFi") \
    X(SFX_ClickSciFiTwo, "Click", "ClickSciFiTwo", "ClickSciFiTwo") \
    X(SFX_ClickSciFiThree, "Click", "ClickSciFiThree", "ClickSciFiThree") \
    X(SFX_SciFiTransPorter, "Cosmic", "Transporter_02", "Transporter") \
    X(SFX_Spark, "Spark", "Spark", "Spark") \
    X(SFX_CrystalPing, "Crystal", "CrystalPing", "CrystalPing") \
    X(SFX_CrystalPingTwo, "Crystal", "CrystalPingTwo", "CrystalPingTwo") \
    X(SFX_CrystalWave, "Crystal", "CrystalWave", "CrystalWave") \
    X(SFX_CrystalWaveTwo, "Crystal", "CrystalWaveTwo", "CrystalWaveTwo") \
    X(SFX_HeartBeat, "HeartBeat", "HeartBeat", "HeartBeat") \
    X(SFX_SparksThree, "Spark", "SparksThree", "SparksThree") \
    X(SFX_DoorBeepsAccessDenied, "ElectricDoor", "DoorBeepsAccessDenied", "DoorBeepsAccessDenied") \
    X(SFX_DoorBeepsAccessGranted, "ElectricDoor", "DoorBeepsAccessGranted", "DoorBeepsAccessGranted") \
    X(SFX_CarLocked, "Car", "CarLocked", "CarLocked") \
    X(SFX_CarDoorOpen, "Car", "CarDoorOpen", "CarDoorOpen") \
    X(SFX_CarDoorClose, "Car", "CarDoorClose", "CarDoorClose") \
    X(SFX_WetSteps, "Steps", "WetSteps", "WetSteps") \
    X(SFX_SlidingDoor, "Sliding", "SlidingDoor", "SlidingDoor") \
    X(SFX_ElevatorClose, "Elevator", "ElevatorClose", "ElevatorClose") \
    X(SFX_ElevatorOpen, "Elevator", "ElevatorOpen", "ElevatorOpen") \
    X(SFX_SurpriseOne, "Surprise", "SurpriseOne", "SurpriseOne") \
    X(SFX_LockedTwo, "Lock", "LockedTwo", "LockedTwo") \
    X(SFX_UnlockTwo, "Lock", "UnlockTwo", "UnlockTwo") \
    X(SFX_PhonePickUp, "Phone", "PhonePickUp", "PhonePickUp") \
    X(SFX_PhonePutDown, "Phone", "PhonePutDown", "PhonePutDown") \
    X(SFX_MorseOne, "Morse", "MorseOne", "MorseOne") \
    X(SFX_MorseTwo, "Morse", "MorseTwo", "MorseTwo") \
    X(SFX_MorseThree, "Morse", "MorseThree", "MorseThree") \
    X(SFX_Copier, "Computer", "Copier", "Copier") \
    X(SFX_ChainRattle, "Clink", "ChainRattle", "ChainRattle") \
    X(SFX_InputAccept, "Computer", "InputAccept", "InputAccept") \
    X(SFX_InputTiny, "Computer", "InputTiny", "InputTiny") \
    X(SFX_Servos, "Robot", "Servos", "Servos") \
    X(SFX_RotaryClicks, "Robot", "RotaryClicks", "RotaryClicks") \
    X(SFX_Spray, "Spray", "Spray", "Spray") \
    X(SFX_Wipe, "Wipe", "Wipe", "Wipe") \
    X(SFX_BathroomFan, "Fan", "BathroomFan", "BathroomFan") \
    X(SFX_MetalBoxTwo_Open, "Box", "MetalBoxTwo_Open", "MetalBoxTwo_Open") \
    X(SFX_MetalBoxTwo_Bunk, "Box", "MetalBoxTwo_Bunk", "MetalBoxTwo_Bunk") \
    X(SFX_MetalBoxTwo_Close, "Box", "MetalBoxTwo_Close", "MetalBoxTwo_Close") \
    X(SFX_SlimeMove, "Slime", "SlimeMove", "SlimeMove") \
    X(SFX_DrillQuick, "Drill", "DrillQuick", "DrillQuick") \
    X(SFX_DrillSlow, "Drill", "DrillSlow", "DrillSlow") \
    X(SFX_CarIgnition, "Car", "CarIgnition", "CarIgnition") \
    X(SFX_CarStart, "Car", "CarStart", "CarStart") \
    X(SFX_CarAlarm, "Car", "CarAlarm", "CarAlarm") \
    X(SFX_DuctBangOne, "Metal", "DuctBangOne", "DuctBangOne") \
    X(SFX_DuctBangTwo, "Metal", "DuctBangTwo", "DuctBangTwo") \
    X(SFX_DuctBangThree, "Metal", "DuctBangThree", "DuctBangThree") \
    X(SFX_DuctBangFour, "Metal", "DuctBangFour", "DuctBangFour") \
    X(SFX_FanJam, "Fan", "FanJam", "FanJam") \
    X(SFX_DrillSingleOne, "Drill", "DrillSingleOne", "DrillSingleOne") \
    X(SFX_ClickyBot, "Robot", "ClickyBot", "ClickyBot") \
    X(SFX_WalkyBot, "Robot", "WalkyBot", "WalkyBot") \
    X(SFX_SnoryBot, "Robot", "SnoryBot", "SnoryBot") \
    X(SFX_MetalDrop, "Metal", "MetalDrop", "MetalDrop") \
    X(SFX_DoorThreeClose, "Door", "DoorThreeClose", "DoorThreeClose") \
    X(SFX_DoorThreeOpen, "Door", "DoorThreeOpen", "DoorThreeOpen") \
    X(SFX_SwitchesOne, "Switches", "SwitchesOne", "SwitchesOne") \
    X(SFX_SwitchesTwo, "Switches", "SwitchesTwo", "SwitchesTwo") \
    X(SFX_SwitchesThree, "Switches", "SwitchesThree", "SwitchesThree") \
    X(SFX_SwitchesFour, "Switches", "SwitchesFour", "SwitchesFour") \
    X(SFX_SwitchesFive, "Switches", "SwitchesFive", "SwitchesFive") \
    X(SFX_SwitchesSix, "Switches", "SwitchesSix", "SwitchesSix") \
    X(SFX_SwitchesSeven, "Switches", "SwitchesSeven", "SwitchesSeven") \
    X(SFX_PowerPulse, "Machine", "PowerPulse", "PowerPulse") \
    X(SFX_LightFlicker, "Machine", "LightFlicker", "LightFlicker") \
    X(SFX_RobotWail, "Robot", "RobotWail", "RobotWail") \
    X(SFX_RobotRattle, "Robot", "RobotRattle", "RobotRattle") \
    X(SFX_OvenDing, "Ding", "OvenDing", "OvenDing") \
    X(SFX_MicrowaveFan, "Machine", "MicrowaveFan", "MicrowaveFan") \
    X(SFX_HeavyMetalDoorClose, "Door", "HeavyMetalDoorClose", "HeavyMetalDoorClose") \
    X(SFX_HeavyMetalDoorOpen, "Door", "HeavyMetalDoorOpen", "HeavyMetalDoorOpen") \
    X(SFX_RocketEngine, "Fire", "RocketEngine", "RocketEngine") \
    X(SFX_PipeRingOne, "Clink", "PipeRingOne", "PipeRingOne") \
    X(SFX_Electofy, "Spark", "Electofy", "Electofy") \
    X(SFX_ScrewDropX4, "Metal", "ScrewDropX4", "ScrewDropX4") \
    X(SFX_ElevatorMove, "Elevator", "ElevatorMove", "ElevatorMove") \
    X(SFX_AirLeak, "Air", "AirLeak", "AirLeak") \
    X(SFX_SlimePlop, "Slime", "SlimePlop", "SlimePlop") \
    X(SFX_Verez_00, "Verez", "Verez_00", "Verez_00") \
    X(SFX_Verez_01, "Verez", "Verez_01", "Verez_01") \
    X(SFX_Verez_02, "Verez", "Verez_02", "Verez_02") \
    X(SFX_Verez_03, "Verez", "Verez_03", "Verez_03") \
    X(SFX_Verez_04, "Verez", "Verez_04", "Verez_04") \
    X(SFX_Verez_05, "Verez", "Verez_05", "Verez_05") \
    X(SFX_Verez_06, "Verez", "Verez_06", "Verez_06") \
    X(SFX_AirDecompress, "Air", "AirDecompress", "AirDecompress") \
    X(SFX_SlimerOne, "Slime", "SlimerOne", "SlimerOne") \
    X(SFX_TuneForkHumOne, "Ohm", "TuneForkHumOne", "TuneForkHumOne") \
    X(SFX_ThumpTwo, "Thumps", "ThumpTwo", "ThumpTwo") \
    X(SFX_ThumpThree, "Thumps", "ThumpThree", "ThumpThree") \
    X(SFX_Note00, "Ohm", "Note00", "Note00") \
    X(SFX_Note01, "Ohm", "Note01", "Note01") \
    X(SFX_Note02, "Ohm", "Note02", "Note02") \
    X(SFX_Note03, "Ohm", "Note03", "Note03") \
    X(SFX_Note04, "Ohm", "Note04", "Note04") \
    X(SFX_Note05, "Ohm", "Note05", "Note05") \
    X(SFX_SlimerTwo, "Slime", "SlimerTwo", "SlimerTwo") \
    X(SFX_BigElevator, "Elevator", "BigElevator", "BigElevator") \
    X(SFX_BigElevatorLong, "Elevator", "BigElevatorLong", "BigElevatorLong") \
    X(SFX_SparksFour, "Spark", "SparksFour", "SparksFour") \
    X(SFX_WoodPry, "Hammer", "WoodPry", "WoodPry") \
    X(SFX_HammerTap, "Hammer", "HammerTap", "HammerTap") \
    X(SFX_AstroidBoom, "Booms", "AstroidBoom", "AstroidBoom") \
    X(SFX_Ping, "Crystal", "Ping", "Ping") \
    X(SFX_MachineTwo, "Machine", "MachineTwo", "MachineTwo") \
    X(SFX_PopOne, "Booms", "PopOne", "PopOne") \
    X(SFX_SparkFive, "Spark", "SparkFive", "SparkFive") \
    X(SFX_DripsFast, "Water", "DripsFast", "DripsFast") \
    X(SFX_Squirt, "Slime", "Squirt", "Squirt") \
    X(SFX_MachineThree, "Machine", "MachineThree", "MachineThree") \
    X(SFX_MachineFour, "Machine", "MachineFour", "MachineFour") \
    X(SFX_SpinLoop, "Spin", "SpinLoop", "SpinLoop") \
    X(SFX_TimeRip, "Ohm", "TimeRip", "TimeRip")

// The players, in declaration order. NONE(name, id, count): no parameter, a fixed count.
// INT(name, id, parameter, default): an int count passed unchanged. NUMBER(name, id, default): a
// Number count converted to a 32-bit integer.
#define VANTREL_SOUNDFX_PLAYERS(NONE, INT, NUMBER) \
    NONE(InvenOpen, "InvenOpen", 1) \
    NONE(Gong, "Gong", 1) \
    NONE(Phone, "Phone", 1) \
    NONE(Machine, "Machine", 1) \
    NONE(WaterPour, "WaterPour", 1) \
    NONE(WaterBoil, "WaterBoil", 1) \
    NONE(PowmThree, "PowmThree", 1) \
    NONE(PowmTwo, "PowmTwo", 1) \
    NONE(WaterDroplet, "WaterDroplet", 1) \
    NONE(Error, "Error", 1) \
    NONE(Bubbles, "Bubbles", 1) \
    NONE(BootUp, "BootUp", 1) \
    NONE(CreakyDoorThree, "CreakyDoorThree", 1) \
    NONE(GearsThree, "GearsThree", 1) \
    INT(GearsOne, "GearsOne", repeatCount, 0) \
    INT(GearsTwo, "GearsTwo", repeat, 0) \
    NONE(ChestOpen, "ChestOpen", 1) \
    NONE(Unlock, "Unlock", 1) \
    NONE(LockPick, "LockPick", 999) \
    NONE(LockedDoorTwo, "LockedDoorTwo", 1) \
    NONE(EnergyPulse, "EnergyPulse", 1) \
    NONE(PowerUp, "PowerUp", 1) \
    NONE(MetalBoxClose, "MetalBoxClose", 1) \
    NONE(MetalBoxOpen, "MetalBoxOpen", 1) \
    NONE(AirRelease, "AirRelease", 1) \
    NONE(MetalSteps, "MetalSteps", 1) \
    NONE(ComputerBeepsTwo, "ComputerBeepsTwo", 1) \
    NONE(Click, "Click", 1) \
    NONE(HeavyStoneDrag, "HeavyStoneDrag", 1) \
    NONE(Ohm, "Ohm", 1) \
    NONE(StoneDrag, "StoneDrag", 1) \
    NONE(ComputerBeeps, "ComputerBeeps", 1) \
    NONE(MailBox, "MailBox", 1) \
    NONE(Ladder, "Ladder", 1) \
    NONE(LadderOpen, "LadderOpen", 1) \
    NONE(SplashTwo, "SplashTwo", 1) \
    NONE(Splash, "Splash", 1) \
    NONE(SplashOut, "SplashOut", 1) \
    NONE(DrawerOpen, "DrawerOpen", 1) \
    NONE(DrawerClose, "DrawerClose", 1) \
    NONE(FridgeOpen, "FridgeOpen", 1) \
    NONE(FridgeClose, "FridgeClose", 1) \
    NONE(WaterFlow, "WaterFlow", 1) \
    NONE(ClockChime, "ClockChime", 1) \
    NUMBER(WindUp, "WindUp", 999) \
    NONE(ClickTiny, "ClickTiny", 1) \
    NONE(Bung, "Bung", 1) \
    NONE(Thump, "Thump", 1) \
    NONE(ItemPlace, "ItemPlace", 1) \
    NONE(FireBall, "FireBall", 1) \
    NONE(Match, "Match", 1) \
    NONE(Steps, "Steps", 1) \
    NONE(SuccessLow, "SuccessLow", 1) \
    NONE(CreakyDoorTwo, "CreakyDoorTwo", 1) \
    NONE(CreakyDoor, "CreakyDoor", 1) \
    NONE(LockedDoor, "LockedDoor", 1) \
    NONE(Powm, "Powm", 1) \
    NONE(PageTurn, "PageTurn", 1) \
    NONE(BoxOpen, "BoxOpen", 1) \
    NONE(BoxClose, "BoxClose", 1) \
    NONE(ItemPickUp, "ItemPickUp", 1) \
    NONE(Lightning_01, "Lightning_01", 1) \
    NONE(Thunder_01, "Thunder_01", 1) \
    NONE(DrawSlideClosed, "DrawSlideClosed", 1) \
    NONE(DrawSlideOpen, "DrawSlideOpen", 1) \
    NONE(DoorMetalRustyOpen, "DoorMetalRustyOpen", 1) \
    NONE(DoorMetalRustyClose, "DoorMetalRustyClose", 1) \
    NONE(DoorMetalRustyOpenTwo, "DoorMetalRustyOpenTwo", 1) \
    NONE(DoorMetalRustyCloseTwo, "DoorMetalRustyCloseTwo", 1) \
    NONE(ThakOne, "ThakOne", 1) \
    NONE(ThakTwo, "ThakTwo", 1) \
    NONE(ThakThree, "ThakThree", 1) \
    NONE(Gurgles, "Gurgles", 1) \
    NONE(ShovelOne, "ShovelOne", 1) \
    NONE(ShovelTwo, "ShovelTwo", 1) \
    NONE(GrainOne, "GrainOne", 1) \
    NONE(WheelOne, "WheelOne", 1) \
    NONE(Saw, "Saw", 1) \
    NONE(TVBlip, "TVBlip", 1) \
    NONE(TVBlop, "TVBlop", 1) \
    NONE(CreakyClose, "CreakyClose", 1) \
    NONE(CreakyOpen, "CreakyOpen", 1) \
    NONE(PageUnroll, "PageUnroll", 1) \
    NONE(Knot, "Knot", 1) \
    NONE(RopeClimb, "RopeClimb", 1) \
    NONE(BigLight, "BigLight", 1) \
    NONE(electricLight, "electricLight", 1) \
    NONE(RattleOne, "RattleOne", 1) \
    NONE(Sizzle, "Sizzle", 1) \
    NONE(SizzleTwo, "SizzleTwo", 1) \
    NONE(BlowTorch, "BlowTorch", 1) \
    NONE(MetalDropHeavy, "MetalDropHeavy", 1) \
    NONE(MetalDropLight, "MetalDropLight", 1) \
    NONE(BarrelKickLight, "BarrelKickLight", 1) \
    NONE(BarrelKickDeep, "BarrelKickDeep", 1) \
    NONE(FallingTree, "FallingTree", 1) \
    INT(ClinkOne, "ClinkOne", repeatCount, 1) \
    NONE(GrowlDeep, "GrowlDeep", 1) \
    NONE(GrowlOne, "GrowlOne", 1) \
    NONE(GrowlTwo, "GrowlTwo", 1) \
    NONE(Chewing, "Chewing", 1) \
    NONE(CosmicRays, "CosmicRays", 1) \
    NONE(OhmTwo, "OhmTwo", 1) \
    NONE(RemoveNail, "RemoveNail", 1) \
    NONE(RemoveNail3x, "RemoveNail3x", 1) \
    NONE(CosmicWaffle, "CosmicWaffle", 1) \
    NONE(CosmicDoor, "CosmicDoor", 1) \
    NUMBER(CosmicWindUp, "CosmicWindUp", 999) \
    NONE(CosmicProcess, "CosmicProcess", 1) \
    NONE(ClickSciFi, "ClickSciFi", 1) \
    NONE(ClickSciFiTwo, "ClickSciFiTwo", 1) \
    NONE(ErrorTwo, "ErrorTwo", 1) \
    NONE(ClickSciFiThree, "ClickSciFiThree", 1) \
    NONE(SciFiTransPorter, "Transporter", 1) \
    NUMBER(Spark, "Spark", 999) \
    NONE(CrystalWave, "CrystalWave", 1) \
    NONE(CrystalPing, "CrystalPing", 1) \
    NONE(CrystalPingTwo, "CrystalPingTwo", 1) \
    INT(CrystalWaveTwo, "CrystalWaveTwo", repeatCount, 0) \
    NUMBER(HeartBeat, "HeartBeat", 999) \
    NONE(SparksThree, "SparksThree", 1) \
    NONE(DoorBeepsAccessDenied, "DoorBeepsAccessDenied", 1) \
    NONE(DoorBeepsAccessGranted, "DoorBeepsAccessGranted", 1) \
    NONE(CarLocked, "CarLocked", 1) \
    NONE(CarDoorOpen, "CarDoorOpen", 1) \
    NONE(CarDoorClose, "CarDoorClose", 1) \
    NONE(WetSteps, "WetSteps", 1) \
    NONE(SlidingDoor, "SlidingDoor", 1) \
    NONE(ElevatorClose, "ElevatorClose", 1) \
    NONE(ElevatorOpen, "ElevatorOpen", 1) \
    NONE(SurpriseOne, "SurpriseOne", 1) \
    NONE(LockedTwo, "LockedTwo", 1) \
    NONE(UnlockTwo, "UnlockTwo", 1) \
    NONE(PhonePickUp, "PhonePickUp", 1) \
    NONE(PhonePutDown, "PhonePutDown", 1) \
    NUMBER(MorseOne, "MorseOne", 999) \
    NUMBER(MorseTwo, "MorseTwo", 999) \
    NUMBER(MorseThree, "MorseThree", 999) \
    NONE(Copier, "Copier", 1) \
    NONE(ChainRattle, "ChainRattle", 1) \
    NONE(InputAccept, "InputAccept", 1) \
    NONE(InputTiny, "InputTiny", 1) \
    NUMBER(Servos, "Servos", 999) \
    NUMBER(RotaryClicks, "RotaryClicks", 999) \
    NONE(Spray, "Spray", 1) \
    NONE(Wipe, "Wipe", 1) \
    NONE(BathroomFan, "BathroomFan", 1) \
    NONE(MetalBoxTwo_Open, "MetalBoxTwo_Open", 1) \
    NONE(MetalBoxTwo_Bunk, "MetalBoxTwo_Bunk", 1) \
    NONE(MetalBoxTwo_Close, "MetalBoxTwo_Close", 1) \
    NONE(SlimeMove, "SlimeMove", 1) \
    INT(DrillQuick, "DrillQuick", repeatCount, 0) \
    INT(DrillSlow, "DrillSlow", repeatCount, 1) \
    NONE(CarIgnition, "CarIgnition", 1) \
    NONE(CarStart, "CarStart", 1) \
    NONE(CarAlarm, "CarAlarm", 1) \
    NONE(DuctBangOne, "DuctBangOne", 1) \
    NONE(DuctBangTwo, "DuctBangTwo", 1) \
    NONE(DuctBangThree, "DuctBangThree", 1) \
    NONE(DuctBangFour, "DuctBangFour", 1) \
    NONE(FanJam, "FanJam", 1) \
    NONE(DrillSingleOne, "DrillSingleOne", 1) \
    NUMBER(ClickyBot, "ClickyBot", 999) \
    NUMBER(WalkyBot, "WalkyBot", 999) \
    NUMBER(SnoryBot, "SnoryBot", 999) \
    NONE(MetalDrop, "MetalDrop", 1) \
    NONE(DoorThreeClose, "DoorThreeClose", 1) \
    NONE(DoorThreeOpen, "DoorThreeOpen", 1) \
    NONE(SwitchesOne, "SwitchesOne", 1) \
    NONE(SwitchesTwo, "SwitchesTwo", 1) \
    NONE(SwitchesThree, "SwitchesThree", 1) \
    NONE(SwitchesFour, "SwitchesFour", 1) \
    NONE(SwitchesFive, "SwitchesFive", 1) \
    NONE(SwitchesSix, "SwitchesSix", 1) \
    NONE(SwitchesSeven, "SwitchesSeven", 1) \
    NONE(PowerPulse, "PowerPulse", 1) \
    NONE(LightFlicker, "LightFlicker", 1) \
    NONE(RobotWail, "RobotWail", 1) \
    NONE(RobotRattle, "RobotRattle", 1) \
    NONE(OvenDing, "OvenDing", 1) \
    NONE(MicrowaveFan, "MicrowaveFan", 1) \
    NONE(HeavyMetalDoorClose, "HeavyMetalDoorClose", 1) \
    NONE(HeavyMetalDoorOpen, "HeavyMetalDoorOpen", 1) \
    NONE(RocketEngine, "RocketEngine", 1) \
    NONE(PipeRingOne, "PipeRingOne", 1) \
    NONE(Electofy, "Electofy", 1) \
    NONE(ScrewDropX4, "ScrewDropX4", 1) \
    NONE(ElevatorMove, "ElevatorMove", 1) \
    NONE(AirLeak, "AirLeak", 1) \
    NONE(SlimePlop, "SlimePlop", 1) \
    NONE(Verez_00, "Verez_00", 1) \
    NONE(Verez_01, "Verez_01", 1) \
    NONE(Verez_02, "Verez_02", 1) \
    NONE(Verez_03, "Verez_03", 1) \
    NONE(Verez_04, "Verez_04", 1) \
    NONE(Verez_05, "Verez_05", 1) \
    NONE(Verez_06, "Verez_06", 1) \
    NONE(AirDecompress, "AirDecompress", 1) \
    NONE(SlimerOne, "SlimerOne", 1) \
    INT(TuneForkHumOne, "TuneForkHumOne", repeatCount, 0) \
    INT(ThumpTwo, "ThumpTwo", repeatCount, 0) \
    INT(ThumpThree, "ThumpThree", repeatCount, 0) \
    INT(Note00, "Note00", repeatCount, 0) \
    INT(Note01, "Note01", repeatCount, 0) \
    INT(Note02, "Note02", repeatCount, 0) \
    INT(Note03, "Note03", repeatCount, 0) \
    INT(Note04, "Note04", repeatCount, 0) \
    INT(Note05, "Note05", repeatCount, 0) \
    INT(SlimerTwo, "SlimerTwo", repeatCount, 0) \
    INT(BigElevator, "BigElevator", repeatCount, 0) \
    INT(BigElevatorLong, "BigElevatorLong", repeatCount, 0) \
    INT(SparksFour, "SparksFour", repeatCount, 0) \
    INT(WoodPry, "WoodPry", repeatCount, 0) \
    INT(HammerTap, "HammerTap", repeatCount, 0) \
    INT(AstroidBoom, "AstroidBoom", repeatCount, 0) \
    INT(Ping, "Ping", repeatCount, 0) \
    INT(MachineTwo, "MachineTwo", repeatCount, 0) \
    INT(PopOne, "PopOne", repeatCount, 0) \
    INT(SparkFive, "SparkFive", repeatCount, 0) \
    INT(DripsFast, "DripsFast", repeatCount, 0) \
    INT(Squirt, "Squirt", repeatCount, 0) \
    INT(MachineThree, "MachineThree", repeatCount, 0) \
    INT(MachineFour, "MachineFour", repeatCount, 0) \
    INT(SpinLoop, "SpinLoop", repeatCount, 0) \
    INT(TimeRip, "TimeRip", repeatCount, 0)
