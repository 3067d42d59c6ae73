# mosaico: its BMP heightmap reader (the header checks in front of SDL's
# reader, then the height grid, the tile's mesh and the bodies over it) and
# its texture reader (the PNG frame checked with the game's limits, the
# decoding and the RGBA conversion), seeded with the game's own heightmap
# and texture; regressions/mosaico_png/ holds 41-byte PNGs that made libpng
# allocate 100 MB and 256 MB.
set(_mosaico_tarea "${GAME_RUN_ROOT}/mosaico/tarea")
add_fuzz_target(mosaico_bmp
  SOURCES mosaico_bmp.cpp
  LIBS mosaico_core
  SEEDS "${_mosaico_tarea}/terr.bmp"
  DEPENDS mosaico_assets)
add_fuzz_target(mosaico_png
  SOURCES mosaico_png.cpp
  LIBS mosaico_core
  SEEDS "${_mosaico_tarea}/moonsurface1.png"
  DEPENDS mosaico_assets
  MAX_LEN 300000)
