/*
 * Keeps an eye point at the entity's position plus `offset` and turns eye, target and `up` into
 * the modelview matrix. update moves the eye after the entity unless `fixed` is set; applyView
 * then loads the matrix from whatever eye was stored last. Without an entity or a
 * PositionComponent the target is the origin.
 */
#include "CameraComponent.h"

#include "CameraManager.h"
#include "ListedComponent.h"
#include "PositionComponent.h"

#include <GL/glew.h>
#include <GL/glu.h>

void CameraComponent::setScene(FScene* s) { listInScene<CameraComponent, CameraManager>(this, s); }
void CameraComponent::removeFromScene() { unlistFromScene<CameraComponent, CameraManager>(this); }

Vec3 CameraComponent::target() const {
    PositionComponent* p = entity ? entity->get<PositionComponent>() : nullptr;
    return p ? Vec3(p->x, p->y, p->z) : Vec3();
}

void CameraComponent::onAttach() {
    computeRight();
    eye = target() + offset;
}

void CameraComponent::computeRight() {
    right = cross(target() - eye, up);
    normalize(right);
}

Vec3 CameraComponent::viewDirection() const { return target() - eye; }

void CameraComponent::update(unsigned) {
    if (!fixed) eye = target() + offset;
}

void CameraComponent::applyView() const {
    Vec3 t = target();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(eye.x, eye.y, eye.z, t.x, t.y, t.z, up.x, up.y, up.z);
}

void CameraComponent::toggleFixed() {
    if (fixed) {
        fixed = false;
    } else {
        // The eye is brought up to date once before it freezes; from then on the entity can move
        // away while the camera still turns towards it.
        eye = target() + offset;
        fixed = true;
    }
}
