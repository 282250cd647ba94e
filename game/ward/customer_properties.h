#pragma once
// The data of one customer (patient) at the fee desk, set in the scene on each child of the
// desk's Customers object. The desk copies Name, Age and DoctorName onto the patient's card.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"

namespace game {

class CustomerProperties : public engine::Behaviour {
 public:
  std::string Type;
  std::vector<int32_t> Activities;  // the counter-service screen's activity codes
  // Beside each activity, the money it is about (a salary paid out, a bill paid in); 0 or
  // missing: drawn when the activity starts.
  std::vector<int32_t> Amounts;
  std::string Name;
  std::string Address;
  std::string Proffession;
  std::string Age;  // digits
  std::string RelativeContactNumber;
  std::string DoctorName;

  const engine::TypeInfo& typeInfo() const override { return reflect(); }
  static const engine::TypeInfo& reflect();
};

}  // namespace game
