# vessel3d: its settings file reader and its BMP heightmap reader, seeded
# with the game's own "data.conf" and sample heightmap.
set(_vessel3d_run "${GAME_RUN_ROOT}/vessel3d")
add_fuzz_target(vessel3d_dataconf
  SOURCES vessel3d_dataconf.cpp
  LIBS vessel3d_core
  SEEDS "${_vessel3d_run}/data.conf"
  DEPENDS vessel3d_assets)
add_fuzz_target(vessel3d_bmp
  SOURCES vessel3d_bmp.cpp
  LIBS vessel3d_core
  SEEDS "${_vessel3d_run}/heightmap.bmp" "${_vessel3d_run}/Texturas/tile.bmp"
  DEPENDS vessel3d_assets)
