#pragma once
// Bullet's sequential impulse solver, less the friction rows that cannot push.
//
// Bullet gives every contact point a friction row, whatever the friction. A row whose combined
// friction is 0 (a vehicle rolls on its own ground model and has none) is clamped to a zero
// impulse in every iteration, so solving it changes nothing but costs as much as a contact
// row. After Bullet has set up a group, such rows leave the pool that the iterations walk; the
// rows that stay keep their order, so everything else is solved exactly as before.

#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

namespace sw {

class ContactSolver final : public btSequentialImpulseConstraintSolver {
 public:
  btScalar solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies,
                                        btPersistentManifold** manifolds, int numManifolds,
                                        btTypedConstraint** constraints, int numConstraints,
                                        const btContactSolverInfo& info,
                                        btIDebugDraw* debugDrawer) override;
  btScalar solveGroupCacheFriendlyFinish(btCollisionObject** bodies, int numBodies,
                                         const btContactSolverInfo& info) override;

  // Friction rows left out since the solver was made (for tests and benchmarks).
  long long SkippedFrictionRows() const { return mSkipped; }

 private:
  void DropIdleFriction(const btContactSolverInfo& info);

  int mKept = -1;  // rows walked by the iterations; -1: nothing was dropped this group
  long long mSkipped = 0;
};

}  // namespace sw
