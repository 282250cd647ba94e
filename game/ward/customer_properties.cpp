#include "game/ward/customer_properties.h"

#include "engine/core/type_builder.h"

namespace game {

const engine::TypeInfo& CustomerProperties::reflect() {
  static const engine::TypeInfo info =
      engine::TypeBuilder<CustomerProperties>("CustomerProperties")
          .field("Type", &CustomerProperties::Type)
          .field("Activities", &CustomerProperties::Activities)
          .field("Amounts", &CustomerProperties::Amounts)
          .field("Name", &CustomerProperties::Name)
          .field("Address", &CustomerProperties::Address)
          .field("Proffession", &CustomerProperties::Proffession)
          .field("Age", &CustomerProperties::Age)
          .field("RelativeContactNumber", &CustomerProperties::RelativeContactNumber)
          .field("DoctorName", &CustomerProperties::DoctorName)
          .build();
  return info;
}

}  // namespace game
