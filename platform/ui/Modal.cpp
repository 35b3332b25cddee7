/*
 * Registers the dialog marker type, which declares no fields.
 */
#include "platform/ui/Modal.hpp"

#include "platform/core/TypeDecl.hpp"

namespace vt {

void Modal::declare(TypeDecl<Modal>&) {}
VT_DEFINE_TYPE(Modal)

}  // namespace vt
