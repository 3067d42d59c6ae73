"""pantallas when it cannot start: SDL refused, no OpenGL video mode, a font
file cut short. Each ends with one line naming the cause and exit code 1."""
import startup

# The copy to damage holds only the run folder's folders.
startup.main("pantallas", 1, "Unable to init SDL: ", "Unable to set 640x480 video: ",
             "fuentes/OCR-A.TTF", 20000,
             font_failure="FT_New_Face failed (there is probably a problem with your font file)",
             with_files=False)
