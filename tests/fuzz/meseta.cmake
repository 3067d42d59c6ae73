# meseta: its own 3DS reader (the craft model) and the texture checks and
# conversion around SDL_image, seeded with the game's own files (and, among
# the regressions, small PNGs of every pixel size).
add_fuzz_target(meseta_3ds
  SOURCES meseta_3ds.cpp
  LIBS meseta_core
  SEEDS "${GAME_RUN_ROOT}/meseta/models/pondra2/pondra2.3ds"
  DEPENDS meseta_assets)
add_fuzz_target(meseta_textura
  SOURCES meseta_textura.cpp
  LIBS meseta_core
  SEEDS "${GAME_RUN_ROOT}/meseta/juego/bin/release/superficielunar.png"
  DEPENDS meseta_assets)
