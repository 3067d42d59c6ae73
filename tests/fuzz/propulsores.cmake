# propulsores: the height image, texture image and model readers, seeded
# with the game's own assets.
set(_propulsores_run "${GAME_RUN_ROOT}/propulsores")
add_fuzz_target(propulsores_heightmap
  SOURCES propulsores_heightmap.cpp
  LIBS propulsores_core
  SEEDS "${_propulsores_run}/textures/defaulImgGen.png"
  DEPENDS propulsores_assets)
add_fuzz_target(propulsores_texture
  SOURCES propulsores_texture.cpp
  LIBS propulsores_core
  SEEDS "${_propulsores_run}/textures/particle.bmp" "${_propulsores_run}/TextObj/SpiderTex.jpg"
        "${_propulsores_run}/textures/defaulImgGen.png"
  DEPENDS propulsores_assets)
add_fuzz_target(propulsores_model
  SOURCES propulsores_model.cpp
  LIBS propulsores_core
  SEEDS "${_propulsores_run}/X/Nave_sin_normales_y_material.obj"
        "${_propulsores_run}/X/Nave_mala_mas_poligonos_con_normales_y_material.obj"
  DEPENDS propulsores_assets
  MAX_LEN 131072)
