#include "engine/physics/ContactSolver.h"

#include "host/Assert.h"

namespace sw {

btScalar ContactSolver::solveGroupCacheFriendlySetup(
    btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
    btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
    btIDebugDraw* debugDrawer) {
  const btScalar result = btSequentialImpulseConstraintSolver::solveGroupCacheFriendlySetup(
      bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer);
  DropIdleFriction(info);
  return result;
}

// A friction row starts at a zero impulse and is clamped to plus or minus its friction times the
// contact's impulse: with a friction of 0 it never applies anything. The rows that can push
// move up in their order; each contact's friction index follows its row, and the contacts of
// dropped rows point at one zero row just past the walked part, which is what the write-back
// then reads for them.
void ContactSolver::DropIdleFriction(const btContactSolverInfo& info) {
  mKept = -1;
  // One friction row per contact, solved after all contact rows, in pool order.
  constexpr int kLayouts = SOLVER_USE_2_FRICTION_DIRECTIONS | SOLVER_RANDMIZE_ORDER |
                           SOLVER_INTERLEAVE_CONTACT_AND_FRICTION_CONSTRAINTS;
  if (info.m_solverMode & kLayouts) return;
  btConstraintArray& friction = m_tmpSolverContactFrictionConstraintPool;
  btConstraintArray& contacts = m_tmpSolverContactConstraintPool;
  const int rows = friction.size();
  int kept = 0;
  for (int i = 0; i < rows; ++i) {
    btSolverConstraint& row = friction[i];
    btSolverConstraint& contact = contacts[row.m_frictionIndex];
    SW_ASSERT(contact.m_frictionIndex == i, "a friction row belongs to one contact");
    if (row.m_friction == 0 && row.m_appliedImpulse == 0) {
      contact.m_frictionIndex = -1;  // pointed at the zero row below
      continue;
    }
    if (kept != i) friction[kept] = row;
    contact.m_frictionIndex = kept++;
  }
  if (kept == rows) return;
  friction[kept].m_appliedImpulse = 0;  // the zero row
  for (int i = 0; i < contacts.size(); ++i)
    if (contacts[i].m_frictionIndex < 0) contacts[i].m_frictionIndex = kept;
  mSkipped += rows - kept;
  mKept = kept;
  friction.resizeNoInitialize(kept);
}

btScalar ContactSolver::solveGroupCacheFriendlyFinish(btCollisionObject** bodies, int numBodies,
                                                      const btContactSolverInfo& info) {
  // The write-back reads each contact's friction row, the zero row included.
  if (mKept >= 0) m_tmpSolverContactFrictionConstraintPool.resizeNoInitialize(mKept + 1);
  mKept = -1;
  return btSequentialImpulseConstraintSolver::solveGroupCacheFriendlyFinish(bodies, numBodies,
                                                                            info);
}

}  // namespace sw
