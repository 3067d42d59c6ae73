/*
 * Runs one physics step for a scene. updateScene() creates the collision objects still pending,
 * turns forces into accelerations and copies each entity's position and orientation into its
 * collision object. Only then does Bullet search for contacts, and each contact point goes to the
 * actions of both bodies. Bullet does no integration here: MotionManager moves the entities, using
 * the accelerations set in this step.
 */
#include "PhysicsManager.h"

#include "CollisionAction.h"
#include "Entity.h"
#include "FScene.h"
#include "Model.h"
#include "MotionComponent.h"
#include "PhysicsComponent.h"
#include "PositionComponent.h"
#include "RenderComponent.h"
#include "SceneController.h"
#include "TransformComponent.h"

#include <btBulletCollisionCommon.h>

void PhysicsManager::remove(PhysicsComponent* component) {
    FScene* scene = SceneController::instance().current();
    // The world holds a plain pointer to an object the component owns, so it has to be taken out
    // before the component destroys it.
    if (scene && component->collisionObject && scene->hasCollisionWorld())
        scene->getCollisionWorld().world.removeCollisionObject(component->collisionObject.get());
}

Vec3 PhysicsManager::acceleration(float mass, Vec3 force, const Matrix4* orientation, Vec3 g) {
    Vec3 f = force;
    float magnitude = length(f);
    // Only the direction comes from the matrix: the original length is put back, so a scale in the
    // matrix does not change the thrust. A zero force is left out because it has no direction to
    // normalize.
    if (magnitude > 0 && orientation) {
        f = transformPoint(*orientation, f);
        normalize(f);
        f = f * magnitude;
    }
    // The mass must not be 0; updateScene() calls this for other masses only. A force of 88400 on
    // a mass of 10000 adds 8.84 along the thrust direction.
    return g + f * (1.0f / mass);
}

void PhysicsManager::addCollisionObject(PhysicsComponent* component) {
    auto object = std::make_unique<btCollisionObject>();
    btTransform identity;
    identity.setIdentity();
    object->setWorldTransform(identity);
    Entity* entity = component->entity;
    btCollisionShape* shape = nullptr;
    if (auto* render = entity->get<RenderComponent>()) {
        shape = render->model ? render->model->getCollisionShape() : nullptr;
        if (!shape) {
            // A model without geometry (a height map that did not load) has
            // nothing to collide with: the body stays out of the world.
            component->pending = false;
            return;
        }
    } else {
        // Bullet takes half extents, so this box measures 7.6 by 7.6 by 3. The component keeps it
        // because a collision object does not own its shape.
        component->ownShape = std::make_unique<btBoxShape>(btVector3(3.8f, 3.8f, 1.5f));
        component->ownShape->setMargin(0);
        shape = component->ownShape.get();
    }
    object->setCollisionShape(shape);
    // updateScene() gets the entity of a contact back from this pointer.
    object->setUserPointer(entity);
    if (auto* p = entity->get<PositionComponent>())
        object->getWorldTransform().setOrigin(btVector3(p->x + component->offset.x,
                                                        p->y + component->offset.y,
                                                        p->z + component->offset.z));
    component->collisionObject = std::move(object);
    component->pending = false;
}

void PhysicsManager::update() { updateScene(SceneController::instance().current()); }

void PhysicsManager::updateScene(FScene* scene) {
    if (!scene) return;
    CollisionWorld& cw = scene->getCollisionWorld();
    if (const auto* list = scene->components(kindId<PhysicsComponent>())) {
        for (Component* c : *list) {
            auto* body = static_cast<PhysicsComponent*>(c);
            Entity* entity = body->entity;
            // The flag is cleared whether or not an object results, so each body is tried once.
            if (body->pending) {
                addCollisionObject(body);
                // Group 1 with a mask of all bits lets every pair of these bodies be tested
                // against each other.
                if (body->collisionObject)
                    cw.world.addCollisionObject(body->collisionObject.get(), 1, -1);
            }
            auto* transform = entity->get<TransformComponent>();
            // Mass 0 marks a body that forces and gravity do not move; the test also keeps
            // acceleration() from dividing by 0.
            if (body->mass != 0) {
                Vec3 a = acceleration(body->mass, body->force,
                                      transform ? &transform->matrix : nullptr, gravity);
                if (auto* motion = entity->get<MotionComponent>()) motion->acceleration = a;
            }
            // A body without a shape still gets its acceleration above, but has nothing to place
            // in the world.
            if (!body->collisionObject) continue;
            if (auto* p = entity->get<PositionComponent>()) {
                btTransform& t = body->collisionObject->getWorldTransform();
                t.setOrigin(btVector3(p->x + body->offset.x, p->y + body->offset.y,
                                      p->z + body->offset.z));
                btQuaternion q(0, 0, 0, 1);
                if (transform) {
                    const Matrix4& m = transform->matrix;
                    // The matrix is stored by columns, as OpenGL reads it, while btMatrix3x3 takes
                    // rows: the first row is therefore elements 0, 4 and 8.
                    btMatrix3x3 basis(m[0], m[4], m[8], m[1], m[5], m[9], m[2], m[6], m[10]);
                    basis.getRotation(q);
                    q.normalize();
                }
                t.setRotation(q);
            }
        }
    }
    cw.world.performDiscreteCollisionDetection();
    btDispatcher* dispatcher = cw.world.getDispatcher();
    int manifolds = dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(i);
        auto* a = static_cast<Entity*>(manifold->getBody0()->getUserPointer());
        auto* b = static_cast<Entity*>(manifold->getBody1()->getUserPointer());
        for (int k = 0; k < manifold->getNumContacts(); ++k) {
            const btVector3& nb = manifold->getContactPoint(k).m_normalWorldOnB;
            Vec3 n(nb.x(), nb.y(), nb.z());
            normalize(n);
            auto* pa = a ? a->get<PhysicsComponent>() : nullptr;
            auto* pb = b ? b->get<PhysicsComponent>() : nullptr;
            if (pa && pa->action) pa->action->onCollision(b, n);
            // Bullet's normal points from body B towards body A, so A receives it unchanged and B
            // receives it negated.
            if (pb && pb->action) pb->action->onCollision(a, -n);
        }
        // Manifolds persist between detections; emptying this one keeps its old points from being
        // reported again in the next step.
        manifold->clearManifold();
    }
}
