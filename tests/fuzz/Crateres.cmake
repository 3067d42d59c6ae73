# Crateres: its OBJ/MTL subset reader (then the ship built from the model
# and flown into the ground), its heightmap checks around FreeImage's BMP
# decoder (then the land, the contact pass and the craters), its texture
# reader (the PNG frame check, then FreeImage's PNG decoder) and its font
# check (SDL_ttf and FreeType, then ink in every character the game shows),
# seeded with the game's own files and a few small models.
set(_crateres_res "${GAME_RUN_ROOT}/Crateres/res")
add_fuzz_target(crateres_obj
  SOURCES crateres_obj.cpp
  LIBS Crateres_sin_dibujo
  SEEDS "${_crateres_res}/spaceship_01.obj" "${CMAKE_SOURCE_DIR}/Crateres/tests/semillas_obj"
  DEPENDS Crateres_assets
  MAX_LEN 65536)
add_fuzz_target(crateres_bmp
  SOURCES crateres_bmp.cpp
  LIBS Crateres_sin_dibujo
  SEEDS "${_crateres_res}/moonImage.bmp"
  DEPENDS Crateres_assets
  MAX_LEN 65536)
add_fuzz_target(crateres_png
  SOURCES crateres_png.cpp
  LIBS Crateres_sin_dibujo
  SEEDS "${_crateres_res}/spaceship_01.png"
  DEPENDS Crateres_assets
  MAX_LEN 65536)
add_fuzz_target(crateres_ttf
  SOURCES crateres_ttf.cpp
  LIBS Crateres_sin_dibujo
  SEEDS "${_crateres_res}/cour.ttf"
  DEPENDS Crateres_assets
  MAX_LEN 262144)
