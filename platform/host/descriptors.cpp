#include <unrvl2/descriptors.h>

namespace unrvl2 {
namespace clientCommunication {

IComponentDescriptor::~IComponentDescriptor() = default;

}  // namespace clientCommunication
}  // namespace unrvl2
