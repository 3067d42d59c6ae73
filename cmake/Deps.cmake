# One imported target per library, so each game links exactly what it uses:
#   dep::sdl dep::sdl_image dep::sdl_ttf dep::freeimage dep::freetype dep::ftgl
#   dep::assimp dep::bullet dep::glew dep::gl dep::glu dep::glut dep::threads
#   GTest::gtest GTest::gtest_main GTest::gmock benchmark::benchmark
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
set(OpenGL_GL_PREFERENCE LEGACY)
find_package(OpenGL REQUIRED COMPONENTS OpenGL)

function(_dep_pkg name module)
  pkg_check_modules(_p_${name} REQUIRED IMPORTED_TARGET GLOBAL ${module})
  add_library(dep::${name} ALIAS PkgConfig::_p_${name})
endfunction()

_dep_pkg(sdl sdl)
_dep_pkg(sdl_image SDL_image)
_dep_pkg(sdl_ttf SDL_ttf)
_dep_pkg(freetype freetype2)
_dep_pkg(ftgl ftgl)
_dep_pkg(assimp assimp)
_dep_pkg(glew glew)
_dep_pkg(glu glu)
_dep_pkg(glut glut)

# FreeImage ships no pkg-config file.
find_path(FREEIMAGE_INCLUDE_DIR FreeImage.h REQUIRED)
find_library(FREEIMAGE_LIBRARY NAMES freeimage FreeImage REQUIRED)
add_library(dep::freeimage UNKNOWN IMPORTED GLOBAL)
set_target_properties(dep::freeimage PROPERTIES
  IMPORTED_LOCATION "${FREEIMAGE_LIBRARY}"
  INTERFACE_INCLUDE_DIRECTORIES "${FREEIMAGE_INCLUDE_DIR}")

# Bullet: the collision part only (and the maths it stands on).
find_path(BULLET_INCLUDE_DIR btBulletCollisionCommon.h PATH_SUFFIXES bullet REQUIRED)
find_library(BULLET_COLLISION_LIBRARY BulletCollision REQUIRED)
find_library(BULLET_LINEARMATH_LIBRARY LinearMath REQUIRED)
add_library(dep::bullet INTERFACE IMPORTED GLOBAL)
set_target_properties(dep::bullet PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${BULLET_INCLUDE_DIR}"
  INTERFACE_LINK_LIBRARIES "${BULLET_COLLISION_LIBRARY};${BULLET_LINEARMATH_LIBRARY}")

add_library(dep::gl INTERFACE IMPORTED GLOBAL)
set_target_properties(dep::gl PROPERTIES INTERFACE_LINK_LIBRARIES OpenGL::GL)
add_library(dep::threads INTERFACE IMPORTED GLOBAL)
set_target_properties(dep::threads PROPERTIES INTERFACE_LINK_LIBRARIES Threads::Threads)
