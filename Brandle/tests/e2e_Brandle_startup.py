"""Brandle when it cannot start: SDL refused, no OpenGL video mode, a font
file cut short. Each ends with one line naming the cause on standard error
and the failed start-up's exit code (-1, seen as 255)."""
import startup

startup.main("Brandle", 255, "Unable to init SDL: ", " video: ",
             "OpenSans-SemiBold.ttf", 40000,
             font_failure="FT_New_Face failed (there is probably a problem with your font file)",
             no_video_also=("Unable to set ",))
