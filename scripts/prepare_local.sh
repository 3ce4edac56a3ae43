#!/usr/bin/env bash
# Prepares the local deployment: a private CA, a localhost certificate signed by it and the
# deployment settings (back-end host, X-Key key and IV, extra CA file) that the build and the
# local back-end share. Values are generated once per checkout and never committed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
local_dir="$root/.local"
certs="$local_dir/certs"
mkdir -p "$certs"
chmod 700 "$local_dir"

if [ ! -s "$certs/ca.pem" ] || [ ! -s "$certs/server.pem" ]; then
  # Said on stderr: stdout names the settings file only.
  echo "Creating the local certificates in .local/certs/..." >&2
  openssl req -x509 -newkey rsa:2048 -nodes -days 3650 -subj "/CN=Kavro Local CA" \
    -keyout "$certs/ca.key" -out "$certs/ca.pem" \
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" 2>/dev/null
  openssl req -newkey rsa:2048 -nodes -subj "/CN=localhost" \
    -keyout "$certs/server.key" -out "$certs/server.csr" 2>/dev/null
  printf 'subjectAltName=DNS:localhost,IP:127.0.0.1\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n' > "$certs/server.ext"
  openssl x509 -req -in "$certs/server.csr" -CA "$certs/ca.pem" -CAkey "$certs/ca.key" -CAcreateserial \
    -days 3650 -extfile "$certs/server.ext" -out "$certs/server.pem" 2>/dev/null
  rm -f "$certs/server.csr" "$certs/server.ext"
  chmod 600 "$certs"/*.key
fi

settings="$local_dir/deployment.json"
if [ ! -s "$settings" ]; then
  echo "Creating the local deployment settings, .local/deployment.json..." >&2
  key=$(openssl rand -base64 48 | tr -dc 'A-Za-z0-9' | head -c 32)
  iv=$(openssl rand -hex 16)
  cat > "$settings" <<JSON
{
  "backendHost": "localhost",
  "xKeyAesKey": "$key",
  "xKeyIvHex": "$iv",
  "extraCaFile": "$certs/ca.pem",
  "serverCertFile": "$certs/server.pem",
  "serverKeyFile": "$certs/server.key",
  "productWebPage": "https://localhost:50443/telecharger"
}
JSON
  chmod 600 "$settings"
fi
# The sample accounts of the local back-end share one password, generated per checkout.
if ! grep -q '"demoPassword"' "$settings"; then
  demo="Demo-$(openssl rand -hex 4)"
  sed -i "0,/{/s//{\n  \"demoPassword\": \"$demo\",/" "$settings"
fi
echo "$settings"
