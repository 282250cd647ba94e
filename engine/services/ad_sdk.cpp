#include "engine/services/ad_sdk.h"

namespace engine {

const char* adFormatLabel(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      return "INTER";
    case AdFormat::Rewarded:
      return "REWARDED";
    case AdFormat::Banner:
      return "BANNER";
    case AdFormat::RectBanner:
      return "MREC";
    case AdFormat::AppOpen:
      return "APPOPEN";
  }
  return "?";
}

const char* adFormatTitle(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      return "Interstitial";
    case AdFormat::Rewarded:
      return "Rewarded video";
    case AdFormat::Banner:
      return "Banner";
    case AdFormat::RectBanner:
      return "Rectangle banner";
    case AdFormat::AppOpen:
      return "App open";
  }
  return "?";
}

AdFormatReports& AdReports::of(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      return interstitial;
    case AdFormat::Rewarded:
      return rewarded;
    case AdFormat::Banner:
      return banner;
    case AdFormat::RectBanner:
      return rectBanner;
    case AdFormat::AppOpen:
      return appOpen;
  }
  return interstitial;
}

}  // namespace engine
