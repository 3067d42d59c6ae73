# Pondra3D: its picture readers (one file's bytes as a texture: the PNG frame
# check, FreeImage's decoder and the packed pixels; and as a heightmap: PNG,
# BMP or JPEG with their size checks, then the 82 x 82 samples), its 3DS
# model reader (the main chunk check, Assimp's import, then the model drawn
# with its materials, GL being a no-op without a context) and its font check
# (SDL_ttf and FreeType, then every glyph the display renders), seeded with
# the game's own files.
set(_pondra3d_res "${GAME_RUN_ROOT}/Pondra3D/resources")
add_fuzz_target(pondra3d_picture
  SOURCES pondra3d_picture.cpp
  LIBS Pondra3D_core
  SEEDS "${_pondra3d_res}/images/levelImage2.png" "${_pondra3d_res}/textures/menu_items.png"
        "${_pondra3d_res}/textures/menu_cursor.png"
  DEPENDS Pondra3D_assets
  MAX_LEN 65536)
add_fuzz_target(pondra3d_3ds
  SOURCES pondra3d_3ds.cpp
  LIBS Pondra3D_core
  SEEDS "${_pondra3d_res}/models/moonship/moonship.3ds" "${_pondra3d_res}/models/asteroid/asteroide.3ds"
  DEPENDS Pondra3D_assets
  MAX_LEN 65536)
add_fuzz_target(pondra3d_font
  SOURCES pondra3d_font.cpp
  LIBS Pondra3D_core
  SEEDS "${_pondra3d_res}/fonts/Android Nation Bold.ttf"
  DEPENDS Pondra3D_assets
  MAX_LEN 262144)
