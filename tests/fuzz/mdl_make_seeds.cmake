# Makes the mdl target's seeds from the games' own models:
#   cmake -DOUT=folder -DFLAGS="@;A" -DMODELS="a.obj;b.obj" -P mdl_make_seeds.cmake
# Each seed is a flag byte, the OBJ text, a line "@@mtl" and the text of the
# first library the OBJ names (read from beside it).
file(MAKE_DIRECTORY "${OUT}")
foreach(obj ${MODELS})
  file(READ "${obj}" text)
  get_filename_component(folder "${obj}" DIRECTORY)
  get_filename_component(stem "${obj}" NAME_WE)
  set(mtl "")
  if(text MATCHES "mtllib[ \t]+([^ \t\r\n]+)")
    if(EXISTS "${folder}/${CMAKE_MATCH_1}")
      file(READ "${folder}/${CMAKE_MATCH_1}" mtl)
    endif()
  endif()
  foreach(flag ${FLAGS})
    string(HEX "${flag}" hex)
    file(WRITE "${OUT}/${stem}_${hex}" "${flag}${text}\n@@mtl\n${mtl}")
  endforeach()
endforeach()
