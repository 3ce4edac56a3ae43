# Deployment settings are supplied with the build: a JSON file named at configure time
# (KAVRO_DEPLOYMENT_SETTINGS). They are compiled into a generated header that is never committed.
set(KAVRO_DEPLOYMENT_SETTINGS "" CACHE FILEPATH "JSON file with the deployment settings")
if(NOT KAVRO_DEPLOYMENT_SETTINGS OR NOT EXISTS "${KAVRO_DEPLOYMENT_SETTINGS}")
  message(FATAL_ERROR
    "No deployment settings. Configure with -DKAVRO_DEPLOYMENT_SETTINGS=<file.json> "
    "(scripts/prepare_local.sh writes .local/deployment.json for the local back-end).")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${KAVRO_DEPLOYMENT_SETTINGS}")
file(READ "${KAVRO_DEPLOYMENT_SETTINGS}" _kavro_settings)

function(_kavro_setting out key required)
  string(JSON _value ERROR_VARIABLE _err GET "${_kavro_settings}" "${key}")
  if(_err)
    if(required)
      message(FATAL_ERROR "Deployment settings: '${key}' is missing in ${KAVRO_DEPLOYMENT_SETTINGS}")
    endif()
    set(_value "")
  endif()
  set(${out} "${_value}" PARENT_SCOPE)
endfunction()

_kavro_setting(KAVRO_BACKEND_HOST backendHost TRUE)
_kavro_setting(KAVRO_XKEY_AES_KEY xKeyAesKey TRUE)
_kavro_setting(KAVRO_XKEY_IV_HEX xKeyIvHex TRUE)
_kavro_setting(KAVRO_EXTRA_CA_FILE extraCaFile FALSE)
_kavro_setting(KAVRO_SERVER_CERT_FILE serverCertFile FALSE)
_kavro_setting(KAVRO_SERVER_KEY_FILE serverKeyFile FALSE)
_kavro_setting(KAVRO_PRODUCT_WEB_PAGE productWebPage TRUE)
# The about page's two links; without them, pages next to the product page.
_kavro_setting(KAVRO_PRIVACY_POLICY_PAGE privacyPolicyPage FALSE)
_kavro_setting(KAVRO_TERMS_OF_SERVICE_PAGE termsOfServicePage FALSE)
string(REGEX REPLACE "/[^/]*$" "" _kavro_web_root "${KAVRO_PRODUCT_WEB_PAGE}")
if(NOT KAVRO_PRIVACY_POLICY_PAGE)
  set(KAVRO_PRIVACY_POLICY_PAGE "${_kavro_web_root}/politique-de-confidentialite")
endif()
if(NOT KAVRO_TERMS_OF_SERVICE_PAGE)
  set(KAVRO_TERMS_OF_SERVICE_PAGE "${_kavro_web_root}/conditions-d-utilisation")
endif()
# Password of the local back-end's sample accounts (local deployments only).
_kavro_setting(KAVRO_DEMO_PASSWORD demoPassword FALSE)

string(LENGTH "${KAVRO_XKEY_AES_KEY}" _len)
if(NOT _len EQUAL 32)
  message(FATAL_ERROR "Deployment settings: xKeyAesKey must have 32 characters (has ${_len})")
endif()
if(NOT KAVRO_XKEY_IV_HEX MATCHES "^[0-9a-fA-F]+$")
  message(FATAL_ERROR "Deployment settings: xKeyIvHex must be 32 hexadecimal digits")
endif()
string(LENGTH "${KAVRO_XKEY_IV_HEX}" _len)
if(NOT _len EQUAL 32)
  message(FATAL_ERROR "Deployment settings: xKeyIvHex must be 32 hexadecimal digits (16 bytes)")
endif()

set(KAVRO_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
configure_file(${CMAKE_SOURCE_DIR}/cmake/deployment_settings.h.in
               ${KAVRO_GENERATED_DIR}/deployment_settings.h @ONLY)
