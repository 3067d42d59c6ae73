// Told after the video mode has been switched.
#pragma once

class VideoModeChangeObserver {
public:
    virtual ~VideoModeChangeObserver() = default;
    virtual void videoModeChanged() = 0;
};
