# The bot: no behaviours, it drives through the input state as a player would.
vortrel_game_subsystem(bot
  SOURCES BotDriver.cpp BotHazards.cpp BotCargo.cpp BotPhotos.cpp BotOnFoot.cpp BotTenLevel.cpp
  USES game_missions game_play game_police vt_core vt_input vt_render vt_ui vt_vehicle)
