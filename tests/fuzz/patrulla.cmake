# patrulla: its picture reader (the PNG header checks in front of
# SDL_image, the pixel conversion, then the terrain bytes, the height table
# and a crater), and its 3DS model reader (Assimp, then the samples, the
# printed lines and the ground test with them); seeded with the game's own
# pictures and models.
set(_patrulla_run "${GAME_RUN_ROOT}/patrulla")
add_fuzz_target(patrulla_imagen
  SOURCES patrulla_imagen.cpp
  LIBS patrulla_core
  SEEDS "${_patrulla_run}/ImageRes/terreno.png" "${_patrulla_run}/ImageRes/txt_12.png"
        "${_patrulla_run}/ImageRes/txt_37.png"
  DEPENDS patrulla_assets)
add_fuzz_target(patrulla_3ds
  SOURCES patrulla_3ds.cpp
  LIBS patrulla_core
  SEEDS "${_patrulla_run}/nave.3ds" "${_patrulla_run}/meteoroSimple.3ds"
  DEPENDS patrulla_assets)
