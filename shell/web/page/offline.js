// Registers the service worker that keeps the whole site for offline play. Browsers allow one only
// on HTTPS or on localhost; elsewhere the game plays online as before.
export function registerOffline() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext)
        return;
    navigator.serviceWorker.register('sw.js').catch((error) => {
        console.warn(`カナリエ: no offline copy: ${error}`);
    });
}
