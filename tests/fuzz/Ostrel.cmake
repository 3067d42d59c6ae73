# Ostrel: its height picture reader (the shared check of the PNG's frame,
# SDL_image's PNG decoder and the size and depth checks, then the height
# field) and its texture reader (the same frame check, FreeImage's PNG
# decoder, the conversion to 24 bits and the row packing), seeded with the
# game's own pictures.
set(_ostrel_img "${GAME_RUN_ROOT}/Ostrel/imagenes")
add_fuzz_target(ostrel_heightmap
  SOURCES ostrel_heightmap.cpp
  LIBS Ostrel_core
  SEEDS "${_ostrel_img}/mapa.png"
  DEPENDS Ostrel_assets
  MAX_LEN 262144)
add_fuzz_target(ostrel_texture
  SOURCES ostrel_texture.cpp
  LIBS Ostrel_core
  SEEDS "${_ostrel_img}/ab-1.png" "${_ostrel_img}/sb1.png" "${_ostrel_img}/terreno.png"
  DEPENDS Ostrel_assets
  MAX_LEN 100000)
