// The view volume of the current GL matrices, to skip blocks of geometry
// that cannot be seen, and the eye's place, to draw the nearest first.
#pragma once

#include <GL/gl.h>

class Vista {
public:
    // The six planes from projection x modelview as they stand now.
    Vista() {
        float p[16], m[16], c[16];
        glGetFloatv(GL_PROJECTION_MATRIX, p);
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row) {
                float s = 0;
                for (int k = 0; k < 4; ++k)
                    s += p[k * 4 + row] * m[col * 4 + k];
                c[col * 4 + row] = s;
            }
        for (int i = 0; i < 3; ++i)
            for (int sign = 0; sign < 2; ++sign)
                for (int k = 0; k < 4; ++k)
                    plano_[2 * i + sign][k] = c[k * 4 + 3] + (sign ? -c[k * 4 + i] : c[k * 4 + i]);
        // The eye in the same coordinates, for a modelview that only turns
        // and moves (no scaling): -R^T t.
        for (int i = 0; i < 3; ++i)
            ojo_[i] = -(m[i * 4 + 0] * m[12] + m[i * 4 + 1] * m[13] + m[i * 4 + 2] * m[14]);
    }
    // False only when the box lies wholly outside one plane.
    bool ve(const float* mn, const float* mx) const {
        for (const auto& pl : plano_) {
            const float x = pl[0] >= 0 ? mx[0] : mn[0];
            const float y = pl[1] >= 0 ? mx[1] : mn[1];
            const float z = pl[2] >= 0 ? mx[2] : mn[2];
            if (pl[0] * x + pl[1] * y + pl[2] * z + pl[3] < 0)
                return false;
        }
        return true;
    }

    const float* ojo() const { return ojo_; }

private:
    float plano_[6][4];
    float ojo_[3];
};
